// The timer modes that templates lack. A getter adds the mode's object to the timer table on top, and
// answers whether it is the active mode.
#pragma once

#include "okulua_rest/common/timer/timer.h"

bool get_configuration_timer_calendar(lua_State *L, const device_record *device, const timer_slot &slot);
timer_writer put_configuration_timer_calendar;
bool is_config_valid_timer_calendar(lua_State *L, const device_record *device);

bool get_configuration_timer_groupTemperatureWeekly(lua_State *L, const device_record *group, const timer_slot &slot);
timer_writer put_configuration_timer_groupTemperatureWeekly; // a unit's alone

// Checks the stored list of `count` entries and the stored sensor, and switches the control on.
rest_result reenable_group_temperature_control(lua_State *L, const device_record *group, uint32_t count);
