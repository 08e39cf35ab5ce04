// Presets: ready-made bundles of a trigger, a scenario and templates.
#pragma once

#include "protocol/fields.h"

enum preset_type : uint32_t {
    PRESET_COMING_HOME = 1,
    PRESET_LEAVING_HOME = 2,
    PRESET_LEAVING_OFFICE = 3,
    PRESET_WINDOW_NOTIFICATION = 4,
    PRESET_CALL_INDICATION = 5,
};

struct preset_record {
    uid_text ident;
    name_text name;
    be<uint32_t> type;
    std::array<uid_text, 6> children; // the scenario, the trigger, then templates by type
};
PIN_SIZE(preset_record, 224);
