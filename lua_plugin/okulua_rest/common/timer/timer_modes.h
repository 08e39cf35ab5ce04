// The timer modes as rows, for the timers of units and of templates: how a unit's stored mode is read, how a
// request's mode object is written, and how a unit's stored mode is enabled again.
#pragma once

#include "okulua_rest/common/timer/timer.h"

// A unit's timers as they were when the call began.
struct unit_timers {
    const device_record *device;
    weekly_kind kind;
    timer_mode_table slots;

    bool has(timer_mode mode) const;
};

// A template's timer. What a template keeps of it is its last timer command, not slots.
struct template_timer {
    const device_record *device; // the template's own
    weekly_kind kind;
    const template_record *record;
};

struct unit_timer_row {
    timer_mode mode;
    bool (*read)(lua_State *L, const unit_timers &unit); // adds the object, answers whether the mode is active
    rest_result (*write)(lua_State *L, const unit_timers &unit, bool enable);
    // Enables the mode as stored, or records why it cannot be.
    rest_result (*reenable)(lua_State *L, const unit_timers &unit);

    const char *key() const { return timer_mode_key(mode); } // of the mode's object
};

// The modes that a template can have; a template's mode is always the active one.
struct template_timer_row {
    timer_mode mode;
    rest_result (*write)(lua_State *L, const template_timer &timer);
};

// In the order in which a request's mode objects are applied.
extern const std::span<const unit_timer_row> UNIT_TIMER_ROWS;

const unit_timer_row *unit_timer_row_of(timer_mode mode);         // null for a mode without a row
const template_timer_row *template_timer_row_of(timer_mode mode); // null for a mode that templates lack
