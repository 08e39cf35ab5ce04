#include "okulua_rest/units/timer/timer_modes.h"

#include "core/control_list.h"
#include "okulua_rest/common/timer/sun_events.h"
#include "okulua_rest/units/timer/timerModes/unit_modes.h"
#include "protocol/client/templates.h"

namespace {

const timer_slot &slot_of(const timer_place &unit, timer_mode mode) { return (*unit.slots)[mode]; }

// A copy: the span of its entries lasts as long as the ring.
timer_ring ring_of(const timer_place &unit, timer_mode mode) { return timer_ring(slot_of(unit, mode).first_entry); }

// Daily, once, random and rhythmic show their entries alike.
template <timer_mode MODE> bool read_entries(lua_State *L, const timer_place &unit)
{
    set_timer_object(L, MODE, ring_of(unit, MODE).entries());
    return slot_of(unit, MODE).enabled;
}

bool read_weekly(lua_State *L, const timer_place &unit)
{
    return set_timer_weekly(L, ring_of(unit, TIMER_WEEKLY).entries(), unit.kind) && slot_of(unit, TIMER_WEEKLY).enabled;
}

bool read_astronomic(lua_State *L, const timer_place &unit)
{
    return get_configuration_timer_astronomic(L, slot_of(unit, TIMER_ASTRONOMIC));
}

bool read_calendar(lua_State *L, const timer_place &unit)
{
    return get_configuration_timer_calendar(L, unit.device, slot_of(unit, TIMER_CALENDAR));
}

bool read_group_temperature(lua_State *L, const timer_place &unit)
{
    return get_configuration_timer_groupTemperatureWeekly(L, unit.device, slot_of(unit, TIMER_GROUP_TEMPERATURE));
}

// The countdown lives in the control list, not in a slot.
bool read_countdown(lua_State *L, const timer_place &unit)
{
    return set_timer_countdown(L, control_item_of(unit.device->id, CONTROL_COUNTDOWN));
}

template <timer_writer *WRITE> rest_result write(lua_State *L, const timer_place &place, bool enable)
{
    return WRITE(L, place.device, place.slots, enable);
}

rest_result write_weekly(lua_State *L, const timer_place &place, bool enable)
{
    return put_configuration_timer_weekly(L, place.device, place.slots, enable, place.kind);
}

// The events that the request leaves out stay as stored: in the unit's slot, or in the template's stored timer.
rest_result write_astronomic(lua_State *L, const timer_place &place, bool enable)
{
    const sun_events stored =
        place.slots
            ? set_sunEvents_from_timeTable(slot_of(place, TIMER_ASTRONOMIC))
            : set_sunEvents_from_relayTimes(okue_specificTemplate_getPayload_plug_relay_time(place.stored_template));
    return put_configuration_timer_astronomic(L, place.device, place.slots, enable, stored);
}

template <bool (*CHECK)(lua_State *, uint32_t)> bool check(lua_State *L, const timer_place &, uint32_t count)
{
    return CHECK(L, count);
}

bool check_weekly(lua_State *L, const timer_place &unit, uint32_t count)
{
    return is_config_valid_timer_weekly(L, count, unit.kind == WEEKLY_THERMOSTAT);
}

bool check_calendar(lua_State *L, const timer_place &unit, uint32_t)
{
    return is_config_valid_timer_calendar(L, unit.device);
}

bool check_group_temperature(lua_State *L, const timer_place &unit, uint32_t count)
{
    return reenable_group_temperature_control(L, unit.device, count) == REST_OK;
}

constexpr timer_mode_row ROWS[] = {
    {TIMER_WEEKLY, true, read_weekly, write_weekly, check_weekly},
    {TIMER_ASTRONOMIC, true, read_astronomic, write_astronomic, check<is_config_valid_timer_astronomic>},
    {TIMER_CALENDAR, false, read_calendar, write<put_configuration_timer_calendar>, check_calendar},
    {TIMER_DAILY, true, read_entries<TIMER_DAILY>, write<put_configuration_timer_daily>,
     check<is_config_valid_timer_daily>},
    {TIMER_ONCE, true, read_entries<TIMER_ONCE>, write<put_configuration_timer_once>,
     check<is_config_valid_timer_once>},
    {TIMER_COUNTDOWN, true, read_countdown, write<put_configuration_timer_countdown>, nullptr},
    {TIMER_RANDOM, true, read_entries<TIMER_RANDOM>, write<put_configuration_timer_random>,
     check<is_config_valid_timer_random>},
    {TIMER_RHYTHMIC, true, read_entries<TIMER_RHYTHMIC>, write<put_configuration_timer_rhythmic>,
     check<is_config_valid_timer_rhythmic>},
    {TIMER_GROUP_TEMPERATURE, false, read_group_temperature, write<put_configuration_timer_groupTemperatureWeekly>,
     check_group_temperature},
};

} // namespace

const std::span<const timer_mode_row> TIMER_MODE_ROWS = ROWS;

const timer_mode_row *timer_mode_row_of(timer_mode mode)
{
    for (const timer_mode_row &row : TIMER_MODE_ROWS)
        if (row.mode == mode)
            return &row;
    return nullptr;
}
