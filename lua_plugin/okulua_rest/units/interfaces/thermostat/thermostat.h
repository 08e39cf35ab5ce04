// What the files of the thermostat interface share.
#pragma once

#include "okulua_rest/common/interfaces/interface_thermostat_common.h"
#include "okulua_rest/units/interfaces.h"

// Turns the answer of a send function into a result, recording "send <what> payload failed".
rest_result check_thermostat_send(lua_State *L, bool sent, const char *what);

// Each adds its keys to the table on top.
void get_configuration_windowOpenMode(lua_State *L, const device_record *unit, const hkr_record *thermostat);
void get_configuration_temperatureOffset(lua_State *L, const device_record *unit, const hkr_record *thermostat);

// Each reads its object on top.
rest_result thermostat_put_windowOpenMode_configuration(lua_State *L, const device_record *unit);
rest_result thermostat_put_temperatureOffset(lua_State *L, const device_record *unit);
