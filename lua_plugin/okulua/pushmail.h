// The e-mail notifications of a device, as the command interface shows them.
#pragma once

#include "core/lua_values.h"
#include "protocol/records/device.h"

void lua_push_pushmail(lua_State *L, const device_record *device); // a thermostat's table has fewer keys
