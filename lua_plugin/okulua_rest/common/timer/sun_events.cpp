// The REST form of a sun event.
#include "okulua_rest/common/timer/sun_events.h"

#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/common/timer/timer_steps.h"

static constexpr named<sun_mode> MODES[] = {
    {"offset", SUN_MODE_OFFSET},
    {"fixed", SUN_MODE_FIXED},
    {"duration", SUN_MODE_DURATION},
    {"nextSunEvent", SUN_MODE_NEXT_EVENT},
};

struct sun_time {
    sun_mode mode;
    const char *key;
    timer_range range;
};

static constexpr sun_time TIMES[] = {
    {SUN_MODE_OFFSET, "offsetTime", {-720, 720, "astronomic.offsetTime out of range (-720 .. +720)"}},
    {SUN_MODE_FIXED, "fixedTime", {0, MINUTES_PER_DAY, "astronomic.fixedTime out of range (0 .. 1440)"}},
    {SUN_MODE_DURATION, "durationTime", {1, 360, "astronomic.durationTime out of range (1 .. 360)"}},
};

static const sun_time *time_of(sun_mode mode)
{
    for (const sun_time &time : TIMES)
        if (time.mode == mode)
            return &time;
    return nullptr;
}

static bool side_has_mode(uint32_t action, sun_mode mode)
{
    return action == TIMER_ACTION_OFF || mode <= SUN_MODE_FIXED;
}

bool is_sunEvent_valid(const sunEvent &event)
{
    const bool ends_at_offset = event.turnOff.mode == SUN_MODE_OFFSET;
    return !event.enabled || event.turnOn.mode == (ends_at_offset ? SUN_MODE_FIXED : SUN_MODE_OFFSET);
}

void calc_astronomic_sunEvent_duration(sunEvent *event)
{
    if (event->turnOff.mode == SUN_MODE_DURATION)
        event->turnOff.time -= event->turnOn.time;
}

static rest_result put_configuration_astronomic_sunEvent_mode(lua_State *L, uint32_t action, sun_side *side)
{
    char name[sizeof "nextSunEvent"];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, "mode"));
    const auto mode = value_of(MODES, name);
    if (!mode)
        return luarest_appendError(L, REST_ERR_MISSING, "mode", "'%s' is not a valid astronomical.mode", name);
    if (!side_has_mode(action, *mode))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "mode",
                                   "only fixed offset and fixed are allowed for turnOn.mode");
    side->mode = *mode;
    return REST_OK;
}

static rest_result put_configuration_astronomic_sunEvent_time(lua_State *L, sun_side *side)
{
    uint32_t minutes = SUN_FIELD_NONE;
    if (const sun_time *time = time_of(side->mode))
        REST_TRY(read_timer_number(L, time->key, time->range, &minutes));
    else if (side->mode != SUN_MODE_NEXT_EVENT)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "mode", "wrong astronomic.mode for getting time");
    side->time = int32_t(minutes);
    return REST_OK;
}

static rest_result read_side(lua_State *L, uint32_t action, sun_side *side)
{
    const char *key = turn_mode_name(action);
    const rest_result read = with_table(L, -1, key, [&] {
        rest_result result = put_configuration_astronomic_sunEvent_mode(L, action, side);
        result |= put_configuration_astronomic_sunEvent_time(L, side);
        return result;
    });
    if (read == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, key, "no astronomic.sunEvent %s object found", key);
    return read;
}

static rest_result put_configuration_astronomic_sunEvent(lua_State *L, sunEvent *event)
{
    const rest_result enabled = luarest_get_bool_from_table(L, REQUIRED, -1, &event->enabled, "enabled");
    if (!event->enabled) {
        if (enabled == REST_OK)
            event->turnOn.mode = event->turnOff.mode = SUN_MODE_NONE;
        return enabled;
    }
    REST_TRY(read_side(L, TIMER_ACTION_ON, &event->turnOn));
    REST_TRY(read_side(L, TIMER_ACTION_OFF, &event->turnOff));
    return enabled;
}

static rest_result read_event(lua_State *L, const char *key, sunEvent *event)
{
    return with_table(L, -1, key, [&] {
        event->valid = true;
        return put_configuration_astronomic_sunEvent(L, event);
    });
}

static rest_result check_event(lua_State *L, const char *object, const char *key, const sunEvent &event)
{
    if (!event.valid || is_sunEvent_valid(event))
        return REST_OK;
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "error in combination of modes in %s.%s", object, key);
}

rest_result read_sun_events(lua_State *L, const char *object, sun_events *events)
{
    REST_TRY(read_event(L, "sunrise", &events->sunrise));
    REST_TRY(read_event(L, "sunset", &events->sunset));
    REST_TRY(check_event(L, object, "sunrise", events->sunrise));
    return check_event(L, object, "sunset", events->sunset);
}

static void set_side(lua_State *L, uint32_t action, const sun_side &side)
{
    if (side.mode == SUN_MODE_NONE)
        return;
    const sun_mode mode = side_has_mode(action, side.mode) ? side.mode : SUN_MODE_NONE;
    set_table(L, turn_mode_name(action), [&] {
        set_text(L, "mode", text_of(MODES, mode));
        if (const sun_time *time = time_of(mode))
            set_integer(L, time->key, side.time);
    });
}

void get_configuration_astronomic_sunEvent(lua_State *L, const sunEvent &event, const char *name)
{
    set_table(L, name, [&] {
        set_bool(L, "enabled", event.enabled);
        if (event.enabled) {
            set_side(L, TIMER_ACTION_ON, event.turnOn);
            set_side(L, TIMER_ACTION_OFF, event.turnOff);
        }
    });
}

void set_location_and_sun_events(lua_State *L, call_site site, const sun_events &events)
{
    run_builder(L, site, [&] { get_base_globals_location(L); });
    run_builder(L, site, [&] { get_configuration_astronomic_sunEvent(L, events.sunrise, "sunrise"); });
    run_builder(L, site, [&] { get_configuration_astronomic_sunEvent(L, events.sunset, "sunset"); });
}
