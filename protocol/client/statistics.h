// The client library's calls for energy statistics.
#pragma once

#include "protocol/client.h"

#include <ctime>

constexpr uint32_t NO_DAY_AVERAGE = 0x80000000;

// The time of the sample `n` intervals before the one taken at the local time `newest`.
OKU_EXPORT int64_t zel_home_get_prev_date(const tm *newest, uint32_t n, uint32_t interval);

// The consumption between two readings. With a meter, its replacements in that time are allowed for.
OKU_EXPORT uint32_t zel_home_stats_calc_diff(const smartmeter_record *meter, uint32_t older, uint32_t newer,
                                             int64_t older_time, int64_t newer_time);

OKU_EXPORT uint32_t zel_home_stats_calc_dayaverage(const smartmeter_record *meter, const multimeter_record *readings);
