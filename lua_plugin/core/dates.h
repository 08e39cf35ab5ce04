// Calendar dates and Unix time.
#pragma once

#include "protocol/records/switching.h"

#include <ctime>
#include <optional>

static_assert(sizeof(time_t) == 8, "build with -D_TIME_BITS=64");

// The Unix times that a request may name.
constexpr int32_t EARLIEST_DATE = 1451602800; // the start of 2016
constexpr int32_t LATEST_DATE = 2147468400;   // the last midnight that fits 31 bits

// Local midnight of that day; 0 when any byte of the date is DATE_NONE.
int64_t calc_unix_timestamp_from_date(short_date date);

std::optional<short_date> local_date_of(int64_t time);
