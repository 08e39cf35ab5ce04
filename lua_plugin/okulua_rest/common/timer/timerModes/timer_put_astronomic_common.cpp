// The astronomic timer: sun events as timer entries. Each is a sun item and, when one side is fixed, a second item.
#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/common/timer/sun_events.h"
#include "okulua_rest/common/timer/timer_steps.h"
#include "protocol/client/templates.h"

static void decode_sun_item(timer_entry entry, sunEvent *event)
{
    event->turnOn = {SUN_MODE_OFFSET, -sun_field_minutes(sun_on_field(entry.time()))};
    event->turnOff = {SUN_MODE_NONE, sun_field_minutes(sun_off_field(entry.time()))};
    if (event->turnOn.time == 0 && event->turnOff.time == 0)
        return;
    event->enabled = true;
    event->turnOff.mode = event->turnOff.time == SUN_FIELD_NONE ? SUN_MODE_NEXT_EVENT : SUN_MODE_DURATION;
}

static void set_astronomic_dailyOn(timer_entry entry, sunEvent *event)
{
    if (event->turnOff.mode == SUN_MODE_NEXT_EVENT)
        rest_log_error(HERE,
                       "THIS SHOULD NOT HAPPEN! Happy debugging. If you find out what this sh*t is, document it.");
    event->enabled = true;
    event->turnOn = {SUN_MODE_FIXED, int32_t(entry.time())};
    event->turnOff.mode = SUN_MODE_OFFSET;
}

// `current` is the event of the latest sun item, to which a fixed item belongs.
static bool get_timer_astronomic_kernel(timer_entry entry, uint32_t index, sunEvent **current, sun_events *events)
{
    if (index >= MAX_ASTRONOMIC_ENTRIES || entry.loop() != LOOP_SUN || entry.start() == START_INVALID)
        return false;

    if (entry.action() == TIMER_ACTION_SUN && entry.start() > START_SUNSET) {
        rest_log_warning(HERE,
                         "  for the get this was fine. but now we're using this function for the put, too. If you "
                         "see this message, good luck.");
    } else if (entry.action() == TIMER_ACTION_SUN) {
        *current = entry.start() == START_SUNRISE ? &events->sunrise : &events->sunset;
        decode_sun_item(entry, *current);
    } else if (entry.action() == TIMER_ACTION_ON) {
        set_astronomic_dailyOn(entry, *current);
    } else if (entry.action() == TIMER_ACTION_OFF) {
        (*current)->enabled = true;
        (*current)->turnOff = {SUN_MODE_FIXED, int32_t(entry.time())};
    }
    return true;
}

static sun_events decode(std::span<const timer_entry> entries)
{
    sun_events events{};
    sunEvent *current = &events.sunrise;
    for (size_t i = 0; i < entries.size(); i++)
        if (!get_timer_astronomic_kernel(entries[i], i, &current, &events))
            break;
    for (sunEvent *event : {&events.sunrise, &events.sunset}) {
        calc_astronomic_sunEvent_duration(event);
        event->valid = is_sunEvent_valid(*event);
    }
    return events;
}

sun_events set_sunEvents_from_timeTable(const timer_slot &slot)
{
    return decode(timer_ring(slot.first_entry).entries());
}

sun_events set_sunEvents_from_relayTimes(const timer_payload *timer)
{
    return timer ? decode(timer->entries()) : sun_events{};
}

sun_events timer_target::stored_sun_events() const
{
    return record ? set_sunEvents_from_relayTimes(okue_specificTemplate_getPayload_plug_relay_time(record))
                  : set_sunEvents_from_timeTable(stored(TIMER_ASTRONOMIC));
}

bool get_configuration_timer_astronomic(lua_State *L, const timer_slot &slot)
{
    const call_site site = HERE;
    const sun_events events = set_sunEvents_from_timeTable(slot);
    set_table(L, "astronomic", [&] { set_location_and_sun_events(L, site, events); });
    return slot.enabled && (events.sunrise.enabled || events.sunset.enabled);
}

static uint32_t turn_on_field(const sun_side &on)
{
    if (on.mode != SUN_MODE_OFFSET)
        return 0;
    return on.time == 0 ? SUN_FIELD_NEGATIVE : sun_field(-on.time);
}

static uint32_t turn_off_field(const sunEvent &event)
{
    if (event.turnOff.mode == SUN_MODE_DURATION)
        return sun_field(event.turnOn.time + event.turnOff.time);
    const bool in_field = event.turnOff.mode == SUN_MODE_OFFSET || event.turnOff.mode == SUN_MODE_NEXT_EVENT;
    return in_field ? sun_field(event.turnOff.time) : 0;
}

static void set_astro_items_from_sunEvent(const sunEvent &event, uint32_t start, timer_item *items, size_t *count)
{
    items[(*count)++] = sun_item(start, turn_on_field(event.turnOn), turn_off_field(event));
    if (event.turnOn.mode == SUN_MODE_FIXED)
        items[(*count)++] = fixed_sun_item(TIMER_ACTION_ON, event.turnOn.time);
    else if (event.turnOff.mode == SUN_MODE_FIXED)
        items[(*count)++] = fixed_sun_item(TIMER_ACTION_OFF, event.turnOff.time);
}

rest_result put_configuration_timer_astronomic(lua_State *L, const timer_target &target, bool enable)
{
    const sun_events stored = target.stored_sun_events(); // as the call found it
    sun_events given{};
    const rest_result location = with_table(L, -1, "location", [&] { return put_configuration_location(L); });
    REST_TRY(location);
    REST_TRY(read_sun_events(L, "timer.astronomic", &given));
    if (!given.sunrise.valid && !given.sunset.valid) {
        if (location == REST_OK)
            return REST_OK;
        return luarest_appendError(L, REST_ERR_MISSING, "astronomic{}",
                                   "no valid object (location, sunrise or sunset) found in timer.astronomic");
    }

    timer_item *items = new_timer_items(L, MAX_ASTRONOMIC_ENTRIES, "astroItemList");
    if (!items)
        return REST_ERR_INTERNAL;
    const sunEvent &sunrise = given.sunrise.valid ? given.sunrise : stored.sunrise;
    const sunEvent &sunset = given.sunset.valid ? given.sunset : stored.sunset;
    size_t count = 0;
    if (sunrise.valid)
        set_astro_items_from_sunEvent(sunrise, START_SUNRISE, items, &count);
    if (sunset.valid)
        set_astro_items_from_sunEvent(sunset, START_SUNSET, items, &count);
    return send_timer_items(L, target, enable, TIMER_ASTRONOMIC, {items, count}, "timer astro");
}
