// Commands for power meters.
#pragma once

#include "protocol/fields.h"

// CMD_RESET_ENERGY_STATS
struct energy_reset_payload {
    uint8_t reserved[4];
    be<uint32_t> statistics = 0x003C0000; // one bit per statistic kind, from current to energy
};

// CMD_POWER_OBSERVE
struct observe_payload {
    uint8_t mode;
    uint8_t action;
    uint8_t reserved[2];
    be<uint32_t> seconds;
    be<uint32_t> limit;
};
PIN_SIZE(observe_payload, 12);
