// The timer modes as rows, for the timers of units and of templates: how a unit's stored mode is read, how a
// request's mode object is written, and what a stored mode needs before it can be enabled again.
#pragma once

#include "okulua_rest/common/timer/timer.h"

// Where a mode is read and written: a unit's slots as they were when the call began, or a template.
struct timer_place {
    const device_record *device;
    weekly_kind kind;
    const timer_mode_table *slots;          // null for a template
    const template_record *stored_template; // null for a unit
};

struct timer_mode_row {
    timer_mode mode;
    bool on_templates;
    bool (*read)(lua_State *L, const timer_place &unit); // adds the object, answers whether the mode is active
    rest_result (*write)(lua_State *L, const timer_place &place, bool enable);
    // Whether the unit's stored mode, of `count` entries, can be enabled; if not, the error is recorded.
    // Null for the countdown, which keeps nothing to enable again.
    bool (*check)(lua_State *L, const timer_place &unit, uint32_t count);

    const char *key() const { return timer_mode_key(mode); } // of the mode's object
};

// In the order in which a request's mode objects are applied.
extern const std::span<const timer_mode_row> TIMER_MODE_ROWS;

const timer_mode_row *timer_mode_row_of(timer_mode mode); // null for a mode without a row
