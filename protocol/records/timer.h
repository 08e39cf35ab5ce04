// Stored timers: rings of entries in one shared table, and the slots by which a unit finds its rings.
#pragma once

#include "protocol/fields.h"

constexpr size_t TIMER_MODE_SLOTS = 9;
constexpr size_t TIME_ENTRY_COUNT = 21702; // index 0 stands for "none"

// The modes below TIMER_MODE_SLOTS index a unit's slots.
enum timer_mode : uint32_t {
    TIMER_DAILY,
    TIMER_WEEKLY,
    TIMER_RANDOM,
    TIMER_RHYTHMIC,
    TIMER_ONCE,
    TIMER_ASTRONOMIC,
    TIMER_MOON,
    TIMER_CALENDAR,
    TIMER_GROUP_TEMPERATURE,
    TIMER_DISABLED,
    TIMER_COUNTDOWN = 15, // kept in the control list
};

// An entry's action. In a weekly timer, "on" also stands for down, comfort and the upper threshold.
enum : uint32_t { TIMER_ACTION_OFF = 0, TIMER_ACTION_ON = 1, TIMER_ACTION_EMPTY = 2, TIMER_ACTION_SUN = 7 };

// In a random timer the action says which of its values the entry holds.
enum random_value : uint32_t {
    RANDOM_HEADER,
    RANDOM_DURATION,
    RANDOM_START_DATE,
    RANDOM_END_DATE,
    RANDOM_START_TIME,
    RANDOM_END_TIME,
    RANDOM_VALUE_COUNT,
};

// An entry's start: what its time counts. With TIMER_ACTION_SUN it names the event instead.
enum : uint32_t { START_DAY = 0, START_WEEK = 1, START_ABSOLUTE = 4, START_DURATION, START_RANDOM, START_INVALID };
enum : uint32_t { START_SUNRISE = 0, START_SUNSET = 1 };

// An entry's loop: what follows it. Outside an astronomic timer, LOOP_SUN marks an unusable entry.
enum : uint32_t { LOOP_END, LOOP_NEXT, LOOP_REPEAT, LOOP_SUN };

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

    // An empty weekly timer is stored as one such entry.
    bool is_placeholder() const { return action() >= TIMER_ACTION_EMPTY; }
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
