// Features that depend on a device's model and firmware version.
#pragma once

#include "protocol/records/device.h"

struct firmware_version {
    uint32_t major;
    uint32_t minor;
};

// How an interface reads a version text "major.minor", cut at its last point. A text without a point, or with
// nothing before it, meets no version; so does one with nothing after it, unless that counts as minor 0.
struct version_reading {
    bool empty_minor_is_zero;
    bool is_unsigned; // the router's strtoul, for which "-1" is the largest number; else atoi
};

// "5.9" and "5.09" are the same version everywhere.
constexpr version_reading REST_READING{.empty_minor_is_zero = true, .is_unsigned = false};
constexpr version_reading REST_OVERLOAD_READING{.empty_minor_is_zero = false, .is_unsigned = false};
constexpr version_reading COMMAND_READING{.empty_minor_is_zero = false, .is_unsigned = true};

bool firmware_at_least(const device_record *device, firmware_version least, version_reading reading);

inline bool is_comet_or_qn520(const device_record *device)
{
    return device->product_code == PRODUCT_COMET || device->product_code == PRODUCT_QN520;
}

bool model_has_range_lock(const device_record *thermostat, version_reading reading);
bool socket_has_overload_rule(const device_record *device, version_reading reading); // false for null
