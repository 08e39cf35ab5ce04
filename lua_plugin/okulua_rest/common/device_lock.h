// The key lock of thermostats and sockets.
#pragma once

#include "okulua_rest/common/rest.h"

// Adds the two lock keys, in their state or their configuration spelling; nothing for other devices.
void get_base_deviceLock(lua_State *L, const device_record *device, uint32_t lock_mode, bool configuration_keys);
