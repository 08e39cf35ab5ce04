// Stored timers, as both interfaces read them.
#pragma once

#include "protocol/client.h"
#include "protocol/payloads/timer.h"

constexpr uint32_t MINUTES_PER_DAY = 1440;
constexpr uint32_t MINUTES_PER_WEEK = 7 * MINUTES_PER_DAY;

// Absolute minutes count from 1 January 2010, 00:00 UTC. Both conversions wrap at 32 bits.
constexpr uint32_t ABSOLUTE_MINUTES_EPOCH = 1262304000;

constexpr int32_t timer_absolute_minutes_to_unix_timestamp(uint32_t minutes)
{
    return int32_t(minutes * 60 + ABSOLUTE_MINUTES_EPOCH);
}
constexpr uint32_t time_unix_timestamp_to_zel_absolute_minutes(uint32_t time)
{
    return time / 60 - ABSOLUTE_MINUTES_EPOCH / 60;
}

// An entry whose fields are not yet cut to their widths.
struct timer_item {
    uint32_t action;
    uint32_t time;
    uint32_t loop;
    uint32_t start;

    timer_entry entry() const { return timer_entry::of(time, action, start, loop); }
};

// Null for index 0, for one outside the table, and when there is no table.
const time_entry_record *time_entry_at(uint32_t index);

// A copy of the ring that starts at an index. A damaged ring ends at its first bad index, or at MAX_TIMER_ENTRIES.
class timer_ring {
  public:
    explicit timer_ring(uint16_t first);

    std::span<const timer_entry> entries() const { return {copies, count}; }
    bool closed() const { return leads_back; }
    bool is_placeholder() const { return leads_back && count == 1 && copies[0].is_placeholder(); }

  private:
    size_t count = 0;
    bool leads_back = false;
    timer_entry copies[MAX_TIMER_ENTRIES];
};

// The slots of a switch or else of a blind; null when the id is neither.
const timer_mode_table *timer_slots_of(uint32_t id);

// How an entry of the calendar table names its unit. The command interface compares the texts; REST compares
// the whole 20-byte fields, so that an entry with bytes after its UID's end names no unit.
enum class calendar_match { text, whole_field };

// Empty when the unit has no calendar.
std::string_view calendar_name_of(const smarthome_defaults_record *defaults, const uid_text &ain, calendar_match match);

// The time of a TIMER_ACTION_SUN entry is two 12-bit fields in sign-and-magnitude form: the minutes from
// turning on to the sun event, and those from the sun event to turning off.
constexpr uint32_t SUN_FIELD_BITS = 12;
constexpr uint32_t SUN_FIELD_NEGATIVE = 0x800;
constexpr int32_t SUN_FIELD_NONE = 0xFFF; // as the turn-off field: at the next sun event

constexpr uint32_t sun_field(int32_t minutes)
{
    return (minutes < 0 ? SUN_FIELD_NEGATIVE | -uint32_t(minutes) : minutes) & SUN_FIELD_NONE;
}
constexpr int32_t sun_field_minutes(uint32_t field)
{
    const bool negative = field != SUN_FIELD_NONE && (field & SUN_FIELD_NEGATIVE);
    return negative ? -int32_t(field & ~SUN_FIELD_NEGATIVE) : int32_t(field);
}
constexpr uint32_t sun_on_field(uint32_t time) { return time >> SUN_FIELD_BITS & SUN_FIELD_NONE; }
constexpr uint32_t sun_off_field(uint32_t time) { return time & SUN_FIELD_NONE; }

constexpr timer_item sun_item(uint32_t event, uint32_t on_field, uint32_t off_field)
{
    return {
        .action = TIMER_ACTION_SUN, .time = on_field << SUN_FIELD_BITS | off_field, .loop = LOOP_SUN, .start = event};
}

// Follows a sun item whose one side is at a fixed minute of the day.
constexpr timer_item fixed_sun_item(uint32_t action, uint32_t minute)
{
    return {.action = action, .time = minute, .loop = LOOP_SUN, .start = START_DAY};
}
