#include "core/dates.h"

constexpr int TM_YEAR_OF_2000 = 100;

int64_t calc_unix_timestamp_from_date(short_date date)
{
    if (date.year == DATE_NONE || date.month == DATE_NONE || date.day == DATE_NONE)
        return 0;
    tm midnight{.tm_mday = date.day, .tm_mon = date.month - 1, .tm_year = TM_YEAR_OF_2000 + date.year, .tm_isdst = -1};
    return mktime(&midnight);
}

std::optional<short_date> local_date_of(int64_t time)
{
    const time_t moment = time;
    tm local;
    tzset(); // localtime_r alone would keep the zone that it saw first
    if (!localtime_r(&moment, &local))
        return std::nullopt;
    return short_date{uint8_t(local.tm_year - TM_YEAR_OF_2000), uint8_t(local.tm_mon + 1), uint8_t(local.tm_mday)};
}
