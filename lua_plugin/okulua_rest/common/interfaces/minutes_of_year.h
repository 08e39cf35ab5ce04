// The start and the end of a thermostat's period as minutes of the year.
// A moment without a year counts in a leap year, so that 29 February has its place.
#pragma once

#include "protocol/records/thermostat.h"

uint32_t REST_date_to_minutes(period_moment moment);
period_moment REST_minutes_to_date(uint32_t minutes, uint8_t year);

// Makes minutes of any year comparable with those of a leap year.
uint32_t in_leap_year_calendar(uint32_t minutes, uint8_t year);
