// Commands for any device.
#pragma once

#include "protocol/fields.h"

constexpr uint32_t DELETE_DEVICE = 4;

// CMD_DELETE
struct delete_payload {
    be<uint32_t> operation = DELETE_DEVICE;
};

// CMD_SET_NAME
struct name_payload {
    uint8_t reserved[4];
    name_text name;
};
PIN_SIZE(name_payload, 84);
