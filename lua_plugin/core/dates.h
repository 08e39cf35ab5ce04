// Calendar dates and Unix time.
#pragma once

#include "protocol/records/switching.h"

#include <ctime>
#include <optional>

static_assert(sizeof(time_t) == 8, "build with -D_TIME_BITS=64");

// Local midnight of that day; 0 when any byte of the date is DATE_NONE.
int64_t calc_unix_timestamp_from_date(short_date date);

std::optional<short_date> local_date_of(int64_t time);
