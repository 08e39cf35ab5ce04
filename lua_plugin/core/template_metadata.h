// A template's metadata: a JSON object with a scenario type and an icon number.
#pragma once

#include "protocol/fields.h"

#include <optional>

// Copies of what the text holds, so that no parse tree is alive when a Lua error may be raised.
struct template_metadata {
    bool is_object;
    std::optional<text<200>> type;        // when it is a string
    std::optional<int32_t> icon;          // when it is an integer
    std::optional<text<200>> foreign_key; // the first that is neither
};

inline constexpr const char *SCENARIO_TYPES[] = {"generic", "coming", "leaving"};

template_metadata parse_template_metadata(const char *json);
