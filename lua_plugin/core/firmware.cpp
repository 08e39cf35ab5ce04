#include "core/firmware.h"

#include <cstdlib>

// As the router's strtoul reads a decimal number, whose unsigned long has 32 bits: blanks, a sign, digits. A number
// beyond 32 bits is the largest one; a minus sign negates one that fits, modulo 2^32.
static uint32_t read_unsigned(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            break;
        value = value * 10 + uint64_t(digit - '0');
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return negative ? uint32_t(0 - value) : uint32_t(value);
}

template <class Number> static bool is_at_least(Number major, Number minor, firmware_version least)
{
    const auto least_major = Number(least.major), least_minor = Number(least.minor);
    return major > least_major || (major == least_major && minor >= least_minor);
}

bool firmware_at_least(const device_record *device, firmware_version least, version_reading reading)
{
    const std::string_view version = device->version;
    const size_t point = version.rfind('.');
    if (point == version.npos || point == 0)
        return false;
    if (point + 1 == version.size() && !reading.empty_minor_is_zero)
        return false;

    const std::string_view major = version.substr(0, point), minor = version.substr(point + 1);
    if (reading.is_unsigned)
        return is_at_least(read_unsigned(major), read_unsigned(minor), least);
    return is_at_least(strtol(device->version.terminated(), nullptr, 10),
                       strtol(device->version.terminated() + point + 1, nullptr, 10), least);
}

bool model_has_range_lock(const device_record *thermostat, version_reading reading)
{
    switch (thermostat->product_code) {
    case PRODUCT_THERMOSTAT_A:
    case PRODUCT_THERMOSTAT_B:
        return firmware_at_least(thermostat, {5, 9}, reading);
    case PRODUCT_THERMOSTAT_C:
        return firmware_at_least(thermostat, {5, 20}, reading);
    default:
        return !is_comet_or_qn520(thermostat);
    }
}

bool socket_has_overload_rule(const device_record *device, version_reading reading)
{
    return device && device->has(FUNCTION_POWER_METER) && device->has(FUNCTION_PLUG_SOCKET) &&
           firmware_at_least(device, {4, 31}, reading);
}
