// What the files of the thermostat interface share.
#pragma once

#include "okulua_rest/common/interfaces/interface_thermostat_common.h"
#include "okulua_rest/units/interfaces.h"

// Each adds its keys to the table on top.
void get_configuration_windowOpenMode(lua_State *L, const device_record *unit, const hkr_record *thermostat);
void get_configuration_temperatureOffset(lua_State *L, const device_record *unit, const hkr_record *thermostat);

// Each reads its object on top.
rest_result thermostat_put_windowOpenMode_configuration(lua_State *L, const device_record *unit);
rest_result thermostat_put_temperatureOffset(lua_State *L, const device_record *unit);
