// Stored timers: rings of entries in one shared table, and the slots by which a unit finds its rings.
#pragma once

#include "protocol/fields.h"

constexpr size_t TIMER_MODE_SLOTS = 9;
constexpr size_t TIME_ENTRY_COUNT = 21702; // index 0 stands for "none"

// One entry of a timer, as a word of the table and of the timer commands. What the fields mean depends on the mode.
struct timer_entry {
    be<uint32_t> word;

    static constexpr timer_entry of(uint32_t time, uint32_t action, uint32_t start, uint32_t loop)
    {
        return {time << 8 | (action & 7) << 5 | (start & 7) << 2 | (loop & 3)};
    }
    uint32_t time() const { return word >> 8; }
    uint32_t action() const { return word >> 5 & 7; }
    uint32_t start() const { return word >> 2 & 7; }
    uint32_t loop() const { return word & 3; }
};

struct timer_slot {
    be<uint16_t> first_entry;
    be<uint16_t> enabled;
};

using timer_mode_table = std::array<timer_slot, TIMER_MODE_SLOTS>;
PIN_SIZE(timer_mode_table, 36);

struct time_entry_record {
    timer_entry item;
    uint8_t reserved_4[2];
    be<uint16_t> next;
    be<uint16_t> index;
    uint8_t reserved_10[2];
};
PIN_SIZE(time_entry_record, 12);
