// The commands that set a unit's timers.
#pragma once

#include "protocol/commands.h"
#include "protocol/records/timer.h"

#include <span>

constexpr size_t MAX_TIMER_ENTRIES = 364; // the room of a command_payload
constexpr size_t MAX_WEEKLY_ENTRIES = 140;
constexpr size_t MAX_THERMOSTAT_ENTRIES = 56;
constexpr size_t MAX_ASTRONOMIC_ENTRIES = 4;

enum timer_state : uint16_t {
    TIMER_STATE_OFF,
    TIMER_STATE_ON,
    TIMER_STATE_UNCHANGED, // only the entries are stored
};

// CMD_SWITCH_TIMER and CMD_THERMOSTAT_TIMER. A template keeps its timer in the same form.
struct timer_payload {
    be<uint32_t> mode;
    be<uint16_t> state;
    be<uint16_t> count;
    timer_entry slots[MAX_TIMER_ENTRIES];

    std::span<const timer_entry> entries() const { return {slots, std::min<size_t>(count, MAX_TIMER_ENTRIES)}; }
    void append(timer_entry entry)
    {
        slots[count] = entry;
        count = count + 1;
    }

    // As a socket message it ends after this many entries.
    static constexpr size_t length_for(size_t entry_count)
    {
        return offsetof(timer_payload, slots) + entry_count * sizeof(timer_entry);
    }
};
PIN_SIZE(timer_payload, COMMAND_PAYLOAD_SIZE);

// CMD_SWITCH_TIMER_RESET. An empty name takes the unit's calendar away.
struct calendar_payload {
    be<uint32_t> id;
    text<64> name;
};
PIN_SIZE(calendar_payload, 68);
