// Turning the readings of an energy counter into the consumption per interval.
#pragma once

#include "core/lua_values.h"
#include "core/statistics_file.h"

struct energy_history {
    uint32_t unit_id;
    statistics_level level;
    uint32_t count; // of intervals to show
    uint32_t current_reading;
    bool fill_oldest; // close a gap at the old end with a reading from before the time shown
};

// Pushes a list of `count` consumptions, the newest first. What was consumed during a gap in the
// readings lands in the gap's first slot. False when the time shown holds no reading at all.
bool push_energy_values(lua_State *L, const energy_history &history);
