// Absolute minutes and calendar dates, in UTC whatever the time zone.
#pragma once

#include "protocol/linkage.h"

#include <cstdint>

// Each output may be null.
OKU_EXPORT void zel_time_to_date(uint32_t minutes, uint32_t *year, uint32_t *month, uint32_t *day, uint32_t *hour,
                                 uint32_t *minute);

// Fields beyond their range carry over, except that an hour of 24 or more adds exactly one day.
OKU_EXPORT uint32_t date_to_zel_time(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute);
