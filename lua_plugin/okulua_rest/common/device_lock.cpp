#include "okulua_rest/common/device_lock.h"

#include "core/periods.h"

void get_base_deviceLock(lua_State *L, const device_record *device, uint32_t lock_mode, bool configuration_keys)
{
    const bool is_thermostat = REST_device_is_thermostat(device);
    if (!is_thermostat && !REST_device_is_zelPlugSocket(device))
        return;

    // During a summer or holiday period a thermostat takes no remote changes.
    const hkr_record *thermostat = is_thermostat ? okue_list_get_hkr_by_id(device->id) : nullptr;
    if (thermostat && any_period_is_active(thermostat))
        lock_mode = device->product_code == PRODUCT_COMET ? LOCKED_LOCAL | LOCKED_API : lock_mode | LOCKED_API;
    if (lock_mode > (LOCKED_LOCAL | LOCKED_API))
        lock_mode = 0;

    set_bool(L, configuration_keys ? "lockedDeviceLocalEnabled" : "isLockedDeviceLocal", lock_mode & LOCKED_LOCAL);
    set_bool(L, configuration_keys ? "lockedDeviceApiEnabled" : "isLockedDeviceApi", lock_mode & LOCKED_API);
}

static std::optional<bool> read_flag(lua_State *L, const char *key)
{
    bool value;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &value, key) != REST_OK)
        return std::nullopt;
    return value;
}

lock_request read_lock_request(lua_State *L)
{
    return {read_flag(L, "lockedDeviceLocalEnabled"), read_flag(L, "lockedDeviceApiEnabled")};
}

uint32_t lock_request::applied_to(uint32_t stored) const
{
    if (!local.has_value() && !api.has_value())
        return stored;
    const auto bits = [&](std::optional<bool> wanted, uint32_t mask) {
        if (!wanted.has_value())
            return stored & mask;
        return *wanted ? mask : 0;
    };
    return bits(local, LOCKED_LOCAL) | bits(api, LOCKED_API);
}
