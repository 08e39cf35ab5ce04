// The command that corrects a thermometer.
#pragma once

#include "protocol/fields.h"

// CMD_TEMPERATURE_OFFSET and CMD_TEMPERATURE_OFFSET_ALTERNATE
struct temperature_offset_payload {
    be<int32_t> tenths; // of a degree Celsius
    be<uint32_t> apply = 1;
};
