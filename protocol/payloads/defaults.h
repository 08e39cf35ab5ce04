// The command that changes the settings of the whole home.
#pragma once

#include "protocol/records/defaults.h"

constexpr uint32_t DEFAULTS_SET_ALL = 255;

// CMD_SMARTHOME_DEFAULTS. It has no "unchanged" value: start from defaults_payload_from().
struct defaults_payload {
    be<uint32_t> selection = DEFAULTS_SET_ALL;
    be<uint32_t> electricity_rate;
    be<uint32_t> co2_emission;
    uint8_t reserved[4];
    be<double> latitude;
    be<double> longitude;
    uint8_t geofence_enabled;
};
PIN_OFFSET(defaults_payload, geofence_enabled, 32);

inline defaults_payload defaults_payload_from(const smarthome_defaults_record &stored)
{
    return {.electricity_rate = stored.electricity_rate,
            .co2_emission = stored.co2_emission,
            .latitude = stored.latitude,
            .longitude = stored.longitude,
            .geofence_enabled = stored.geofence_enabled};
}
