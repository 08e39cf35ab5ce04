// The objects within the onOff interface's configuration view.
#pragma once

#include "okulua_rest/common/rest.h"

// Each adds its object to the table on top, if the unit has it.
void get_configuration_powerOnBehaviour(lua_State *L, const device_record *unit, const simpleonoff_record *relay);
void get_configuration_standbyAutoTurnOff(lua_State *L, const device_record *unit);
void get_configuration_autoTurnOff(lua_State *L, const device_record *unit);
void get_configuration_noiseControl(lua_State *L, const device_record *unit);

// Each reads its object on top.
rest_result put_configuration_powerOnBehaviour(lua_State *L, const device_record *unit, uint32_t current_mode);
rest_result put_configuration_standbyAutoTurnOff(lua_State *L, const device_record *unit);
rest_result put_configuration_autoTurnOff(lua_State *L, const device_record *unit);
rest_result put_configuration_noiseControl(lua_State *L, const device_record *unit);
