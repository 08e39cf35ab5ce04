// Commands for switches and sockets.
#pragma once

#include "protocol/fields.h"

// CMD_SWITCH_ON_OFF
struct on_off_payload {
    be<uint32_t> state;

    bool operator==(const on_off_payload &) const = default;
};

constexpr uint32_t SETTING_UNCHANGED = 65535;

// CMD_SWITCH_LOCK, for thermostats too
struct lock_payload {
    be<uint32_t> power_on_mode = SETTING_UNCHANGED;
    be<uint32_t> lock = SETTING_UNCHANGED;
};

// CMD_SWITCH_LED
struct led_payload {
    uint8_t reserved[4];
    be<uint32_t> state;
};
