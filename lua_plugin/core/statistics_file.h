// The statistics files that the service writes, one per device. Nothing in a file is trusted: what
// lies outside it, or makes no sense, is not there.
#pragma once

#include "protocol/records/statistics.h"

#include <algorithm>
#include <optional>
#include <span>

// A series shows at most a value a second for a day: a longer list would take more memory than the
// router has to give. Only a level without an interval has more to show, or one finer than 7 s over a
// week, 31 s over a month, 372 s over a year or 744 s over two years.
constexpr uint32_t MAX_SERIES_VALUES = STAT_DAY;

// No level that the service writes holds more samples than a series shows. A walk that looks beyond the time shown,
// for a reading from before it, reads as many again and stops there: a damaged level of billions of samples would
// otherwise hold the mutex for seconds, and make the holes of a sparse file into memory.
constexpr uint32_t MAX_SAMPLES_WALKED = 2 * MAX_SERIES_VALUES;

// A kind has a level for each interval at which the service samples it, a handful. A damaged directory entry may count
// billions, whose headers a file of a gigabyte holds: the levels of a kind are read up to this many, so that choosing
// one does not hold the mutex for seconds.
constexpr uint32_t MAX_LEVELS = 1024;

// A directory lists each kind that the service keeps once: eight are known, six of them read here. A damaged one may
// run on for gigabytes of entries of kinds that nothing reads, and a read looks a kind up several times: the directory
// is read up to this many entries, so that no lookup holds the mutex for seconds. A kind listed after them is not in
// the file.
constexpr uint32_t MAX_KINDS = 64;

// A level whose stored samples lie in the file. It holds a copy of the header, which the service may
// rewrite at any moment.
struct statistics_level {
    uint32_t index;
    uint32_t interval; // 0 where the service gave none: the level then serves no period
    uint32_t stored;
    uint32_t capacity;
    uint32_t width;
    uint32_t newest_time;
    const uint8_t *samples;

    // Sample 0 is the newest. Nothing for one that is not written or has no value.
    std::optional<uint32_t> sample(uint32_t n) const;

    // In 64 bits: a long level of long intervals would wrap 32, and seem to last a moment.
    uint64_t duration() const { return uint64_t(interval) * capacity; }
    // The newest samples that fall within `span` seconds, or all of a level without an interval, up to
    // the most that a series shows.
    uint32_t count_within(uint32_t span) const
    {
        return std::min(duration() > span ? span / interval : capacity, MAX_SERIES_VALUES);
    }
    // The end of a walk over samples 0 to `capacity`, both included, that leaves out those not written, which have
    // no value, and those beyond the most that a walk reads.
    uint32_t walk_end() const
    {
        return uint32_t(std::min<uint64_t>({uint64_t(capacity) + 1, stored, MAX_SAMPLES_WALKED}));
    }
    bool is_older_than(uint32_t seconds) const; // never, when it has no time
};

// A time to be shown, and the coarsest interval that will do for it.
struct statistics_period {
    uint32_t span;
    uint32_t interval_limit;

    bool is_served_by(const statistics_level &level) const
    {
        return level.interval != 0 && level.interval <= interval_limit && level.duration() >= span &&
               span % level.interval == 0;
    }
};
constexpr statistics_period LAST_DAY{STAT_DAY, STAT_HOUR};
constexpr statistics_period LAST_WEEK{STAT_WEEK, 6 * STAT_HOUR};
constexpr statistics_period LAST_MONTH{STAT_MONTH, STAT_WEEK};
constexpr statistics_period LAST_YEAR{STAT_YEAR, STAT_MONTH};
constexpr statistics_period LAST_TWO_YEARS{2 * STAT_YEAR, STAT_MONTH};

// How long a level of the last day stays current. Thermostats report rarely, to save their batteries.
constexpr uint32_t DAY_LEVEL_MAX_AGE = 30 * STAT_MINUTE;
constexpr uint32_t THERMOSTAT_MAX_AGE = 3 * STAT_HOUR;

using statistics_file = std::span<const uint8_t>; // empty: there is none

// The levels of one kind; none when the file lacks the kind.
class statistics_levels {
  public:
    statistics_levels(statistics_file content, uint32_t kind);

    bool listed() const { return in_directory; }
    uint32_t count() const { return headers.size(); }
    std::optional<statistics_level> level(uint32_t index) const;
    std::optional<statistics_level> finest_for(statistics_period period) const; // of equals, the first

  private:
    statistics_file file;
    std::span<const statistics_level_header> headers;
    bool in_directory = false;
};

// The newest sample of level 0 that has a value, among the most that a walk reads.
std::optional<uint32_t> okulua_stats_first_valid_value(const statistics_levels &levels);

struct statistics_file_mapping {
    const uint8_t *address; // null: nothing is mapped
    int descriptor;
    uint32_t size;
    char path[32]; // cut, if need be
};

// Each interface keeps one file mapped at a time. Lua code that runs inside a read, such as a host
// function or a finalizer, may read again: that nested read has the state to itself while it runs, and
// then gives the read around it back its file, still mapped.
struct statistics_state {
    uint32_t device_id; // 0: the mapping does not count
    statistics_file_mapping mapping;
    const void *reader; // the call that reads the mapping, and keeps it until it ends; null: none
};

enum statistics_status { STATISTICS_OK = 0, STATISTICS_NO_FILE = -1, STATISTICS_NO_KIND = -2 };

// Told of a file that opens but does not map.
using mapping_failure = void (*)(const char *path, uint32_t size);

// The device's file, valid until the running call asks this state again or ends. It is mapped unless
// it is already. Empty also when a nested read finds no memory to set the outer read's file aside.
statistics_file statistics_of(statistics_state &state, uint32_t id, mapping_failure report = nullptr);

// A position in a file, as other modules keep it.
struct statistics_cursor {
    const statistics_directory_entry *entry;
    const statistics_level_header *header;
    const uint8_t *samples;
    uint32_t position;
};

// Puts the cursor on the kind's entry. A directory that is not the state's mapping has no known size,
// so its end mark is relied on. `level_count` may be null.
statistics_status position_on_kind(const statistics_state &state, statistics_cursor *cursor, const uint8_t *directory,
                                   uint32_t *level_count, uint32_t kind);
