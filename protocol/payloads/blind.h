// The command that moves and configures a blind.
#pragma once

#include "protocol/fields.h"

enum blind_command : uint32_t {
    BLIND_SET_UPPER_END = 1,
    BLIND_SET_LOWER_END = 2,
    BLIND_MOTOR_DIRECTION = 5,
    BLIND_FLY_GUARD = 6,
    BLIND_FREEZE_PROTECT = 7,
    BLIND_RESET = 11,
    BLIND_OPEN = 12,
    BLIND_CLOSE = 13,
    BLIND_STOP = 14,
    BLIND_CURRENT_SENSE = 16,
    BLIND_SLAT_RUN_TIME = 17,
    BLIND_LAMELLAR_MODE = 18,
    BLIND_END_POSITION_STEP_3 = 19,
};

constexpr uint32_t MIN_SLAT_RUN_TIME = 15; // tenths of a second
constexpr uint32_t MAX_SLAT_RUN_TIME = 100;

// CMD_BLIND
struct blind_payload {
    be<uint32_t> command;
    uint8_t value;
};
PIN_SIZE(blind_payload, 5);
