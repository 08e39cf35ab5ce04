#include "core/firmware.h"

#include <cstdlib>

bool firmware_at_least(const device_record *device, firmware_version least, empty_minor_rule empty_minor)
{
    const std::string_view version = device->version;
    const size_t point = version.rfind('.');
    if (point == version.npos || point == 0)
        return false;
    if (point + 1 == version.size() && empty_minor == EMPTY_MINOR_FAILS)
        return false;

    const long major = strtol(device->version.terminated(), nullptr, 10);
    const long minor = strtol(device->version.terminated() + point + 1, nullptr, 10);
    return major > least.major || (major == least.major && minor >= least.minor);
}

bool model_has_range_lock(const device_record *thermostat, empty_minor_rule empty_minor)
{
    switch (thermostat->product_code) {
    case PRODUCT_THERMOSTAT_A:
    case PRODUCT_THERMOSTAT_B:
        return firmware_at_least(thermostat, {5, 9}, empty_minor);
    case PRODUCT_THERMOSTAT_C:
        return firmware_at_least(thermostat, {5, 20}, empty_minor);
    default:
        return !is_comet_or_qn520(thermostat);
    }
}

bool socket_has_overload_rule(const device_record *device)
{
    return device && device->has(FUNCTION_POWER_METER) && device->has(FUNCTION_PLUG_SOCKET) &&
           firmware_at_least(device, {4, 31}, EMPTY_MINOR_FAILS);
}
