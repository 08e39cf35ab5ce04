// A device's statistics file: a directory, level headers and samples. Offsets count from the file's start.
#pragma once

#include "protocol/fields.h"

enum statistic_kind : uint32_t {
    STATISTIC_NONE = 0, // ends the directory
    STATISTIC_ILLUMINANCE = 3,
    STATISTIC_HUMIDITY = 4,
    STATISTIC_CURRENT = 18, // only in requests
    STATISTIC_VOLTAGE = 19,
    STATISTIC_POWER = 20,
    STATISTIC_ENERGY = 21, // readings of a counter
    STATISTIC_TEMPERATURE = 23,
    STATISTIC_HISTORY = 33, // only in requests
};

// The intervals of levels, and the spans that they cover, in seconds.
enum statistics_duration : uint32_t {
    STAT_MINUTE = 60,
    STAT_HOUR = 60 * STAT_MINUTE,
    STAT_DAY = 24 * STAT_HOUR,
    STAT_WEEK = 7 * STAT_DAY,
    STAT_MONTH = 31 * STAT_DAY, // as an interval, a calendar month
    STAT_YEAR = 12 * STAT_MONTH,
};

struct statistics_directory_entry {
    be<uint32_t> kind;
    be<uint32_t> level_count;
    be<uint32_t> headers_offset;
};
PIN_SIZE(statistics_directory_entry, 12);

// A level is one series of samples at one interval, the newest first.
struct statistics_level_header {
    uint8_t reserved_0[4];
    be<uint32_t> interval;
    be<uint32_t> stored; // the samples written so far
    be<uint32_t> capacity;
    be<uint32_t> width; // 1, 2 or 4 bytes; a sample with only its top bit set has no value
    be<uint32_t> samples_offset;
    be<uint32_t> newest_time; // 0: not set
};
PIN_SIZE(statistics_level_header, 28);
