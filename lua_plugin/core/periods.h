// A thermostat's summer and holiday periods.
#pragma once

#include "protocol/client/thermostat.h"

#include <span>

inline bool period_is_active(const thermostat_period &period)
{
    return period.is_set() && is_hkr_temp_date_active(&period);
}

// A summer period switches the heating off for whole days, every year.
constexpr thermostat_period summer_period(period_moment first_day, period_moment last_day)
{
    return {.index = SUMMER_PERIOD,
            .start = {.hour = 0, .day = first_day.day, .month = first_day.month, .year = PERIOD_UNSET},
            .end = {.hour = 23, .day = last_day.day, .month = last_day.month, .year = PERIOD_UNSET},
            .temperature = TEMPERATURE_OFF};
}

inline std::span<const thermostat_period> holidays_of(const period_block &periods)
{
    return std::span(periods).last(HOLIDAY_PERIODS);
}

inline bool any_period_is_active(const hkr_record *thermostat)
{
    return std::any_of(thermostat->periods.begin(), thermostat->periods.end(), period_is_active);
}
