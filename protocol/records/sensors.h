// Units that measure. Times are Unix seconds, 0 when there is no value yet.
#pragma once

#include "protocol/fields.h"

constexpr int32_t MEASUREMENT_MISSING = -9999;
constexpr int32_t METER_NO_VALUE = INT32_MIN;

struct temperature_record {
    be<uint16_t> id;
    uint8_t reserved_2[2];
    be<int32_t> tenths; // of a degree Celsius
    be<int16_t> offset;
    uint8_t reserved_10[6];
    be<uint64_t> time;
};
PIN_SIZE(temperature_record, 24);

struct humidity_record {
    be<uint16_t> id;
    uint8_t percent;
    uint8_t reserved_3[5];
    be<uint64_t> time;
};
PIN_SIZE(humidity_record, 16);

struct illuminance_record {
    be<uint16_t> id;
    uint8_t reserved_2[2];
    be<int32_t> lux;
    be<uint64_t> time;
};
PIN_SIZE(illuminance_record, 16);

struct multimeter_record {
    be<uint16_t> id;
    uint8_t reserved_2[2];
    be<int32_t> power;
    be<uint64_t> power_time;
    be<int32_t> current;
    uint8_t reserved_20[4];
    be<uint64_t> current_time;
    be<int32_t> voltage;
    uint8_t reserved_36[4];
    be<uint64_t> voltage_time;
    be<int32_t> energy;
    uint8_t reserved_52[4];
    be<uint64_t> energy_time;
    be<int32_t> power_factor;
    uint8_t observe_mode;
    uint8_t observe_action;
    uint8_t reserved_70[2];
    be<uint32_t> observe_duration;
    be<uint32_t> observe_limit;
};
PIN_OFFSET(multimeter_record, energy, 48);
PIN_SIZE(multimeter_record, 80);

struct meter_change {
    be<uint32_t> time; // 0: empty entry
    be<uint32_t> energy_before;
    be<uint32_t> energy_after;
};

struct smartmeter_record {
    be<uint16_t> id;
    std::array<uint8_t, 20> meter_id;
    uint8_t reserved_22[2];
    meter_change changes[4];
};
PIN_SIZE(smartmeter_record, 72);
