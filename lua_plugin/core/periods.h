// A thermostat's summer and holiday periods.
#pragma once

#include "protocol/client/thermostat.h"

inline bool period_is_active(const thermostat_period &period)
{
    return period.is_set() && is_hkr_temp_date_active(&period);
}

inline bool any_period_is_active(const hkr_record *thermostat)
{
    return std::any_of(thermostat->periods.begin(), thermostat->periods.end(), period_is_active);
}
