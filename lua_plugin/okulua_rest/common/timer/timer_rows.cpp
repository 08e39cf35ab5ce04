#include "okulua_rest/common/timer/timer_rows.h"

#include <algorithm>

#include "core/control_list.h"
#include "okulua_rest/common/timer/group_temperature_control.h"
#include "okulua_rest/common/timer/sun_events.h"
#include "okulua_rest/common/timer/timerModes/unit_modes.h"
#include "okulua_rest/common/timer/timer_steps.h"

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
bool read_entries(lua_State *L, const unit_timers &unit, timer_mode mode)
{
    set_timer_object(L, mode, ring_of(unit, mode).entries());
    return unit.slots[mode].enabled;
}

bool read_weekly(lua_State *L, const unit_timers &unit, timer_mode mode)
{
    return set_timer_weekly(L, ring_of(unit, mode).entries(), unit.kind) && unit.slots[mode].enabled;
}

bool read_astronomic(lua_State *L, const unit_timers &unit, timer_mode mode)
{
    return get_configuration_timer_astronomic(L, unit.slots[mode]);
}

bool read_calendar(lua_State *L, const unit_timers &unit, timer_mode mode)
{
    return get_configuration_timer_calendar(L, unit.device, unit.slots[mode]);
}

bool read_group_temperature(lua_State *L, const unit_timers &unit, timer_mode mode)
{
    return get_configuration_timer_groupTemperatureWeekly(L, unit.device, unit.slots[mode]);
}

// The countdown lives in the control list, not in a slot.
bool read_countdown(lua_State *L, const unit_timers &unit, timer_mode)
{
    return set_timer_countdown(L, control_item_of(unit.device->id, CONTROL_COUNTDOWN));
}

// Sends the mode's stored entries as the active timer, if CHECK finds that their number makes one.
template <bool (*CHECK)(lua_State *, const unit_timers &, uint32_t count)>
rest_result reenable(lua_State *L, const unit_timers &unit, timer_mode mode)
{
    timer_payload payload{.mode = mode, .state = TIMER_STATE_ON};
    const uint32_t count =
        get_payload_from_configured_timeTableEntries(unit.device, &payload, unit.slots[mode].first_entry);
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
rest_result reenable_countdown(lua_State *L, const unit_timers &, timer_mode)
{
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, "countdown", "no valid countdown configuration provided");
}

constexpr timer_mode_row ROWS[] = {
    {TIMER_WEEKLY, read_weekly, put_configuration_timer_weekly, reenable<check_weekly>, TEMPLATES_TOO},
    {TIMER_ASTRONOMIC, read_astronomic, put_configuration_timer_astronomic,
     reenable<check<is_config_valid_timer_astronomic>>, TEMPLATES_TOO},
    {TIMER_CALENDAR, read_calendar, put_configuration_timer_calendar, reenable<check_calendar>, UNITS_ALONE},
    {TIMER_DAILY, read_entries, put_configuration_timer_daily, reenable<check<is_config_valid_timer_daily>>,
     TEMPLATES_TOO},
    {TIMER_ONCE, read_entries, put_configuration_timer_once, reenable<check<is_config_valid_timer_once>>,
     TEMPLATES_TOO},
    {TIMER_COUNTDOWN, read_countdown, put_configuration_timer_countdown, reenable_countdown, REPLACES_TEMPLATE_TIMER},
    {TIMER_RANDOM, read_entries, put_configuration_timer_random, reenable<check<is_config_valid_timer_random>>,
     TEMPLATES_TOO},
    {TIMER_RHYTHMIC, read_entries, put_configuration_timer_rhythmic, reenable<check<is_config_valid_timer_rhythmic>>,
     TEMPLATES_TOO},
    {TIMER_GROUP_TEMPERATURE, read_group_temperature, put_configuration_timer_groupTemperatureWeekly,
     reenable<check_group_temperature>, UNITS_ALONE},
};

} // namespace

const std::span<const timer_mode_row> TIMER_MODE_ROWS = ROWS;

const timer_mode_row *unit_timer_row_of(timer_mode mode)
{
    const auto found = std::ranges::find(TIMER_MODE_ROWS, mode, &timer_mode_row::mode);
    return found == TIMER_MODE_ROWS.end() ? nullptr : &*found;
}

const timer_mode_row *template_timer_row_of(timer_mode mode)
{
    const timer_mode_row *row = unit_timer_row_of(mode);
    return row && row->templates != UNITS_ALONE ? row : nullptr;
}
