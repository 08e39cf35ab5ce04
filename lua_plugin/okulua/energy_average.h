// A meter's average consumption.
#pragma once

#include "core/statistics_file.h"

struct energy_averages {
    uint32_t day;
    uint32_t month;
    uint32_t year;
};

// All 0 when the file has too few readings. `elapsed_days` are the whole days of the present month.
energy_averages energy_averages_of(statistics_file file, uint32_t elapsed_days);
