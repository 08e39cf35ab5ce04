// The key lock of thermostats and sockets.
#pragma once

#include "okulua_rest/common/rest.h"

// Adds the two lock keys, in their state or their configuration spelling; nothing for other devices.
void get_base_deviceLock(lua_State *L, const device_record *device, uint32_t lock_mode, bool configuration_keys);

// The two lock keys of a request. One that is left out keeps its stored bits.
struct lock_request {
    std::optional<bool> local;
    std::optional<bool> api;

    uint32_t applied_to(uint32_t stored) const;
};
lock_request read_lock_request(lua_State *L); // of the object on top
