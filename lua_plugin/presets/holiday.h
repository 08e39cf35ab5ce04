// The holiday preset has no objects of its own: it is the first holiday period of all thermostats.
#pragma once

#include "protocol/records/thermostat.h"

struct holiday_period {
    thermostat_period period; // of the first thermostat that has one
    bool enabled;
    bool dates_all_equal;
    bool is_holiday_active;
    bool thermostat_available;
};

holiday_period preset_lua_helper_get_holiday();

// Both clear all four holiday periods of every thermostat. False, after a log line, when a send was refused.
bool preset_lua_helper_set_holiday(thermostat_period period);
bool preset_lua_helper_delete_holiday();
