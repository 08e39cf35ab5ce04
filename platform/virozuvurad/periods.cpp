#include "protocol/client/thermostat.h"

#include <ctime>
#include <tuple>

// A period runs, in local time, from its start hour through its end hour. One without a year
// comes every year, and may span the new year.
int is_hkr_temp_date_active(const thermostat_period *period)
{
    if (!period->is_set() || period->start.hour == PERIOD_UNSET)
        return 0;

    const time_t moment = help_get_timestamp();
    const tm *local = localtime(&moment);
    const bool yearly = period->start.year == PERIOD_UNSET || period->end.year == PERIOD_UNSET;
    const auto order = [&](int year, int month, int day, int hour) {
        return std::tuple(yearly ? 0 : year, month, day, hour);
    };

    const auto now = order(local->tm_year - 100, local->tm_mon + 1, local->tm_mday, local->tm_hour);
    const auto start = order(period->start.year, period->start.month, period->start.day, period->start.hour);
    const auto end = order(period->end.year, period->end.month, period->end.day, period->end.hour);
    return yearly && end < start ? now >= start || now <= end : now >= start && now <= end;
}
