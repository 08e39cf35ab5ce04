#include "okulua_rest/common/timer/timer_modes.h"

#include <algorithm>

#include "core/control_list.h"
#include "okulua_rest/common/timer/group_temperature_control.h"
#include "okulua_rest/common/timer/sun_events.h"
#include "okulua_rest/common/timer/timerModes/unit_modes.h"
#include "okulua_rest/common/timer/timer_steps.h"
#include "protocol/client/templates.h"

bool unit_timers::has(timer_mode mode) const
{
    if (kind == WEEKLY_THERMOSTAT)
        return mode == TIMER_WEEKLY;
    if (kind == WEEKLY_BLIND)
        return !timer_mode_needs_switch(mode);
    return mode != TIMER_GROUP_TEMPERATURE || REST_group_has_plugSocket(device);
}

namespace {

// A copy: the span of its entries lasts as long as the ring.
timer_ring ring_of(const unit_timers &unit, timer_mode mode) { return timer_ring(unit.slots[mode].first_entry); }

// Daily, once, random and rhythmic show their entries alike.
template <timer_mode MODE> bool read_entries(lua_State *L, const unit_timers &unit)
{
    set_timer_object(L, MODE, ring_of(unit, MODE).entries());
    return unit.slots[MODE].enabled;
}

bool read_weekly(lua_State *L, const unit_timers &unit)
{
    return set_timer_weekly(L, ring_of(unit, TIMER_WEEKLY).entries(), unit.kind) && unit.slots[TIMER_WEEKLY].enabled;
}

bool read_astronomic(lua_State *L, const unit_timers &unit)
{
    return get_configuration_timer_astronomic(L, unit.slots[TIMER_ASTRONOMIC]);
}

bool read_calendar(lua_State *L, const unit_timers &unit)
{
    return get_configuration_timer_calendar(L, unit.device, unit.slots[TIMER_CALENDAR]);
}

bool read_group_temperature(lua_State *L, const unit_timers &unit)
{
    return get_configuration_timer_groupTemperatureWeekly(L, unit.device, unit.slots[TIMER_GROUP_TEMPERATURE]);
}

// The countdown lives in the control list, not in a slot.
bool read_countdown(lua_State *L, const unit_timers &unit)
{
    return set_timer_countdown(L, control_item_of(unit.device->id, CONTROL_COUNTDOWN));
}

template <timer_writer *WRITE> rest_result write(lua_State *L, const unit_timers &unit, bool enable)
{
    return WRITE(L, unit.device, &unit.slots, enable);
}

rest_result write_weekly(lua_State *L, const unit_timers &unit, bool enable)
{
    return put_configuration_timer_weekly(L, unit.device, &unit.slots, enable, unit.kind);
}

// The events that the request leaves out stay as stored in the unit's slot.
rest_result write_astronomic(lua_State *L, const unit_timers &unit, bool enable)
{
    return put_configuration_timer_astronomic(L, unit.device, &unit.slots, enable,
                                              set_sunEvents_from_timeTable(unit.slots[TIMER_ASTRONOMIC]));
}

// Sends the mode's stored entries as the active timer, if CHECK finds that their number makes one.
template <timer_mode MODE, bool (*CHECK)(lua_State *, const unit_timers &, uint32_t count)>
rest_result reenable(lua_State *L, const unit_timers &unit)
{
    timer_payload payload{.mode = MODE, .state = TIMER_STATE_ON};
    const uint32_t count =
        get_payload_from_configured_timeTableEntries(unit.device, &payload, unit.slots[MODE].first_entry);
    if (!CHECK(L, unit, count))
        return REST_ERR_INVALID_VALUE;
    return send_timer_payload(L, unit.device, payload, "timer reenable", "send timer enable payload failed");
}

template <bool (*CHECK)(lua_State *, uint32_t)> bool check(lua_State *L, const unit_timers &, uint32_t count)
{
    return CHECK(L, count);
}

bool check_weekly(lua_State *L, const unit_timers &unit, uint32_t count)
{
    return is_config_valid_timer_weekly(L, count, unit.kind == WEEKLY_THERMOSTAT);
}

bool check_calendar(lua_State *L, const unit_timers &unit, uint32_t)
{
    return is_config_valid_timer_calendar(L, unit.device);
}

bool check_group_temperature(lua_State *L, const unit_timers &unit, uint32_t count)
{
    return reenable_group_temperature_control(L, unit.device, count) == REST_OK;
}

// The countdown keeps nothing that could be enabled again: the request must bring its object.
rest_result reenable_countdown(lua_State *L, const unit_timers &)
{
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, "countdown", "no valid countdown configuration provided");
}

constexpr unit_timer_row UNIT_ROWS[] = {
    {TIMER_WEEKLY, read_weekly, write_weekly, reenable<TIMER_WEEKLY, check_weekly>},
    {TIMER_ASTRONOMIC, read_astronomic, write_astronomic,
     reenable<TIMER_ASTRONOMIC, check<is_config_valid_timer_astronomic>>},
    {TIMER_CALENDAR, read_calendar, write<put_configuration_timer_calendar>, reenable<TIMER_CALENDAR, check_calendar>},
    {TIMER_DAILY, read_entries<TIMER_DAILY>, write<put_configuration_timer_daily>,
     reenable<TIMER_DAILY, check<is_config_valid_timer_daily>>},
    {TIMER_ONCE, read_entries<TIMER_ONCE>, write<put_configuration_timer_once>,
     reenable<TIMER_ONCE, check<is_config_valid_timer_once>>},
    {TIMER_COUNTDOWN, read_countdown, write<put_configuration_timer_countdown>, reenable_countdown},
    {TIMER_RANDOM, read_entries<TIMER_RANDOM>, write<put_configuration_timer_random>,
     reenable<TIMER_RANDOM, check<is_config_valid_timer_random>>},
    {TIMER_RHYTHMIC, read_entries<TIMER_RHYTHMIC>, write<put_configuration_timer_rhythmic>,
     reenable<TIMER_RHYTHMIC, check<is_config_valid_timer_rhythmic>>},
    {TIMER_GROUP_TEMPERATURE, read_group_temperature, write<put_configuration_timer_groupTemperatureWeekly>,
     reenable<TIMER_GROUP_TEMPERATURE, check_group_temperature>},
};

// A template has no slots: its writers make way for nothing and always enable.
template <timer_writer *WRITE> rest_result write_template(lua_State *L, const template_timer &timer)
{
    return WRITE(L, timer.device, nullptr, true);
}

rest_result write_template_weekly(lua_State *L, const template_timer &timer)
{
    return put_configuration_timer_weekly(L, timer.device, nullptr, true, timer.kind);
}

// The events that the request leaves out stay as in the template's stored timer.
rest_result write_template_astronomic(lua_State *L, const template_timer &timer)
{
    const timer_payload *stored = okue_specificTemplate_getPayload_plug_relay_time(timer.record);
    return put_configuration_timer_astronomic(L, timer.device, nullptr, true, set_sunEvents_from_relayTimes(stored));
}

// The calendar and the group temperature control live in a unit's slots alone.
constexpr template_timer_row TEMPLATE_ROWS[] = {
    {TIMER_WEEKLY, write_template_weekly},
    {TIMER_ASTRONOMIC, write_template_astronomic},
    {TIMER_DAILY, write_template<put_configuration_timer_daily>},
    {TIMER_ONCE, write_template<put_configuration_timer_once>},
    {TIMER_COUNTDOWN, write_template<put_configuration_timer_countdown>},
    {TIMER_RANDOM, write_template<put_configuration_timer_random>},
    {TIMER_RHYTHMIC, write_template<put_configuration_timer_rhythmic>},
};

template <class Row> const Row *row_of(std::span<const Row> rows, timer_mode mode)
{
    const auto found = std::ranges::find(rows, mode, &Row::mode);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

const std::span<const unit_timer_row> UNIT_TIMER_ROWS = UNIT_ROWS;

const unit_timer_row *unit_timer_row_of(timer_mode mode) { return row_of(UNIT_TIMER_ROWS, mode); }

const template_timer_row *template_timer_row_of(timer_mode mode)
{
    return row_of(std::span<const template_timer_row>(TEMPLATE_ROWS), mode);
}
