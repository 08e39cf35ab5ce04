// The e-mail notifications of a device, as the command interface shows them. Each pushes one table.
#pragma once

#include "core/lua_values.h"
#include "protocol/records/device.h"

void lua_push_pushmail_table(lua_State *L, const device_record *device);  // of a thermostat
void lua_push_pushmail_config(lua_State *L, const device_record *device); // of any other device
