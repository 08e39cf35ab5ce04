#include "okulua_rest/common/timer/timer_steps.h"

#include "okulua_rest/common/timer/group_temperature_control.h"

#include <cstdlib>

static constexpr named<uint32_t> TURN_MODES[] = {{"turnOff", TIMER_ACTION_OFF}, {"turnOn", TIMER_ACTION_ON}};

rest_result read_timer_number(lua_State *L, const char *key, const timer_range &range, uint32_t *out)
{
    int32_t value;
    REST_TRY(luarest_get_int32_t_from_table(L, REQUIRED, -1, &value, key));
    if (value < range.lowest || value > range.highest)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, range.field ? range.field : key, "%s", range.message);
    *out = value;
    return REST_OK;
}

rest_result read_turn_mode(lua_State *L, timer_mode mode, uint32_t *action)
{
    char name[sizeof "turnOff"];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, "mode"));
    const auto found = value_of(TURN_MODES, name);
    if (!found)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "mode", "'%s' is not a valid timer.%s.mode", name,
                                   timer_mode_key(mode));
    *action = *found;
    return REST_OK;
}

const char *turn_mode_name(uint32_t action) { return text_of(TURN_MODES, action); }

// The service's week begins a day before that of the REST interface.
rest_result read_week_time(lua_State *L, timer_mode mode, bool quarter_hours, uint32_t *stored_time)
{
    uint32_t time;
    REST_TRY(luarest_get_uint32_t_from_table(L, REQUIRED, -1, &time, "time"));
    if (quarter_hours && time % 15 != 0)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "time",
                                   "timer.weekly.time '%d' must either be 0 or dividable by 15 minutes for thermostats",
                                   int(time));
    if (time >= MINUTES_PER_WEEK)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "time",
                                   "timer.%s.time must not exceed 10079 minutes in a week",
                                   mode == TIMER_WEEKLY ? "weekly" : "groupWeekly");
    *stored_time = (time + MINUTES_PER_DAY) % MINUTES_PER_WEEK;
    return REST_OK;
}

int32_t rest_week_time(timer_entry entry)
{
    const uint32_t time = entry.time() + (entry.time() < MINUTES_PER_DAY ? MINUTES_PER_WEEK : 0) - MINUTES_PER_DAY;
    return time == MINUTES_PER_WEEK ? 0 : time;
}

static int compare_timerItem_times(const void *first, const void *second)
{
    const uint32_t a = static_cast<const timer_item *>(first)->time;
    const uint32_t b = static_cast<const timer_item *>(second)->time;
    return (a > b) - (a < b);
}

void sort_timer_items(std::span<timer_item> items)
{
    qsort(items.data(), items.size(), sizeof(timer_item), compare_timerItem_times);
}

timer_item *new_timer_items(lua_State *L, size_t count, const char *name, const char *field)
{
    auto *items = call_alloc<timer_item>(count);
    if (!items)
        luarest_appendError(L, REST_ERR_INTERNAL, field ? field : name, "no valid %s", name);
    return items;
}

struct entry_form {
    timer_mode mode;
    uint32_t start;
    uint32_t last_loop;
};

static entry_form entry_form_of(timer_mode mode)
{
    static constexpr entry_form FORMS[] = {
        {TIMER_DAILY, START_DAY, LOOP_END},
        {TIMER_WEEKLY, START_WEEK, LOOP_END},
        {TIMER_GROUP_TEMPERATURE, START_WEEK, LOOP_END},
        {TIMER_RHYTHMIC, START_DURATION, LOOP_REPEAT},
        {TIMER_ONCE, START_ABSOLUTE, LOOP_END},
    };
    for (const entry_form &form : FORMS)
        if (form.mode == mode)
            return form;
    rest_log_error(HERE_AS("set_timer_payload"),
                   "when setting timer payload. No valid timermode found. Payload will be invalidated");
    return {TIMER_DISABLED, START_INVALID, LOOP_SUN};
}

void set_timer_payload(timer_payload *payload, timer_state state, timer_mode mode, std::span<const timer_item> items)
{
    *payload = {.mode = mode, .state = state};
    if (mode == TIMER_RANDOM || mode == TIMER_ASTRONOMIC) {
        for (const timer_item &item : items)
            payload->append(item.entry());
        return;
    }
    const entry_form form = entry_form_of(mode);
    payload->mode = form.mode;
    for (const timer_item &item : items)
        payload->append(
            timer_entry::of(item.time, item.action, form.start, &item == &items.back() ? form.last_loop : LOOP_NEXT));
}

static size_t entry_limit(uint32_t mode)
{
    if (mode == TIMER_WEEKLY || mode == TIMER_GROUP_TEMPERATURE)
        return MAX_TIMER_ENTRIES;
    return mode == TIMER_ASTRONOMIC ? MAX_ASTRONOMIC_ENTRIES : size_t(RANDOM_VALUE_COUNT);
}

uint32_t get_payload_from_configured_timeTableEntries(const device_record *device, timer_payload *payload,
                                                      uint16_t first)
{
    const uint32_t mode = payload->mode;
    const timer_ring ring(first);
    const auto entries = ring.entries().first(std::min(ring.entries().size(), entry_limit(mode)));
    const auto unusable = [&](timer_entry entry) { return mode != TIMER_ASTRONOMIC && entry.loop() == LOOP_SUN; };
    if (std::any_of(entries.begin(), entries.end(), unusable))
        return 0;
    if (mode == TIMER_WEEKLY && ring.is_placeholder() && REST_device_is_thermostat(device))
        return 0;
    for (const timer_entry entry : entries)
        payload->append(entry);
    return payload->count;
}

rest_result send_timer_payload(lua_State *L, const device_record *device, const timer_payload &payload,
                               const char *field, const char *message)
{
    const bool heating = payload.mode == TIMER_WEEKLY && REST_device_is_thermostat(device);
    if (!send_command(device->id, heating ? CMD_THERMOSTAT_TIMER : CMD_SWITCH_TIMER, payload))
        return luarest_appendError(L, REST_ERR_INTERNAL, field, "%s", message);
    return REST_OK;
}

rest_result timer_disable_all(lua_State *L, const device_record *device, const timer_mode_table &slots, timer_mode kept)
{
    // These two failures show in the response, but do not keep the caller from setting its own mode.
    if (kept != TIMER_COUNTDOWN && rest_failed(timer_set_countdown(L, device, TIMER_ACTION_OFF, 0)))
        return REST_OK;
    if (kept != TIMER_GROUP_TEMPERATURE && rest_failed(timer_disable_groupTemperatureWeekly_control(L, device)))
        return REST_OK;

    uint32_t active = 0;
    while (active < slots.size() && slots[active].enabled != 1)
        active++;
    if (active == slots.size() || active == kept)
        return REST_OK;

    timer_payload payload{.mode = active, .state = TIMER_STATE_OFF};
    get_payload_from_configured_timeTableEntries(device, &payload, slots[active].first_entry);
    return send_timer_payload(L, device, payload, "timer disable", "send timer disable payload failed");
}

rest_result timer_target::make_way_for(lua_State *L, bool enable, timer_mode mode) const
{
    return enable && slots && !REST_device_is_template(device) ? timer_disable_all(L, device, *slots, mode) : REST_OK;
}

timer_slot timer_target::stored(timer_mode mode) const { return slots ? (*slots)[mode] : timer_slot{}; }

rest_result send_timer_items(lua_State *L, const timer_target &target, bool enable, timer_mode mode,
                             std::span<const timer_item> items, const char *field)
{
    timer_payload payload;
    set_timer_payload(&payload, state_for(enable), mode, items);
    call_release(items.data());
    REST_TRY(target.make_way_for(L, enable, mode));
    return send_timer_payload(L, target.device, payload, field);
}
