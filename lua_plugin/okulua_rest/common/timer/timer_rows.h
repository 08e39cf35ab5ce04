// The timer modes as rows, for the timers of units and of templates: how a unit's stored mode is read, how a
// request's mode object is written, to a unit or to a template, and how a unit's stored mode is enabled again.
#pragma once

#include "okulua_rest/common/timer/timer.h"

// A unit's timers as they were when the call began.
struct unit_timers {
    const device_record *device;
    weekly_kind kind;
    timer_mode_table slots;

    bool has(timer_mode mode) const;
    timer_target target() const { return {device, kind, slots}; }
};

// What a template makes of a mode. A template's mode is always its active one.
enum template_use {
    UNITS_ALONE,             // it lives in a unit's slots alone
    TEMPLATES_TOO,           // it is written to a template as to a unit
    REPLACES_TEMPLATE_TIMER, // written to a template, it switches the template's timer off afterwards
};

struct timer_mode_row {
    timer_mode mode;
    bool (*read)(lua_State *L, const unit_timers &unit, timer_mode mode); // adds the object, answers whether active
    timer_writer *write;
    // Enables the unit's mode as stored, or records why it cannot be.
    rest_result (*reenable)(lua_State *L, const unit_timers &unit, timer_mode mode);
    template_use templates;

    const char *key() const { return timer_mode_key(mode); } // of the mode's object
};

// In the order in which a request's mode objects are applied to a unit.
extern const std::span<const timer_mode_row> TIMER_MODE_ROWS;

const timer_mode_row *unit_timer_row_of(timer_mode mode);     // null for a mode without a row
const timer_mode_row *template_timer_row_of(timer_mode mode); // null also for a mode that templates lack
