// A thermostat as the command interface shows it.
#pragma once

#include "core/lua_values.h"
#include "protocol/records/thermostat.h"

// Pushes one table. A compact one has what an overview page needs.
void lua_push_hkr(lua_State *L, const hkr_record *thermostat, bool compact);

// The keys of a period, which a template shows too.
void set_summer_dates(lua_State *L, const thermostat_period &summer);
void set_holiday(lua_State *L, const thermostat_period &holiday);
