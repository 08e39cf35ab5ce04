// The command that stores and deletes preset records.
#pragma once

#include "protocol/records/preset.h"

enum preset_operation : uint32_t { PRESET_CREATE, PRESET_EDIT, PRESET_DELETE };

// CMD_PRESET, to NO_DEVICE
struct preset_payload {
    be<uint32_t> operation;
    preset_record image;
};
PIN_SIZE(preset_payload, 228);
