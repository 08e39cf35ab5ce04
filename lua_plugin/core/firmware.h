// Features that depend on a device's model and firmware version.
#pragma once

#include "protocol/records/device.h"

struct firmware_version {
    int major;
    int minor;
};

// "5.9" and "5.09" are the same version. A text without a point, or with nothing before it, meets no
// version; so does one with nothing after it, unless `empty_minor` lets that count as 0.
enum empty_minor_rule { EMPTY_MINOR_FAILS, EMPTY_MINOR_IS_ZERO };
bool firmware_at_least(const device_record *device, firmware_version least, empty_minor_rule empty_minor);

inline bool is_comet_or_qn520(const device_record *device)
{
    return device->product_code == PRODUCT_COMET || device->product_code == PRODUCT_QN520;
}

bool model_has_range_lock(const device_record *thermostat, empty_minor_rule empty_minor);
bool socket_has_overload_rule(const device_record *device); // false for null
