#include "okulua_rest/common/interfaces/minutes_of_year.h"

#include "core/log.h"

#include <ctime>

constexpr uint32_t DAY = 24 * 60;
constexpr uint32_t FEBRUARY_29 = (31 + 28) * DAY;
constexpr int LEAP_YEAR = 2012;
constexpr int EARLIEST_YEAR = 2010;
constexpr int YEAR_OF_BYTE_0 = 2000;
constexpr int YEAR_OF_TM_0 = 1900;

// In minutes since 1970. This is a day early in the year after a leap year, but alike in both directions.
static constexpr uint32_t start_of_year(int year) { return (year - 1970) * 365 * DAY + (year - 1970) / 4 * DAY; }
static_assert(start_of_year(LEAP_YEAR) == 22089600);

static int calendar_year(uint8_t year) { return year == PERIOD_UNSET ? LEAP_YEAR : YEAR_OF_BYTE_0 + year; }

uint32_t REST_date_to_minutes(period_moment moment)
{
    const int year = std::max(calendar_year(moment.year), EARLIEST_YEAR);
    tm date{.tm_hour = moment.hour % 24,
            .tm_mday = moment.day + (moment.hour >= 24),
            .tm_mon = moment.month - 1,
            .tm_year = year - YEAR_OF_TM_0};
    return uint32_t(timegm(&date) / 60) - start_of_year(year);
}

period_moment REST_minutes_to_date(uint32_t minutes, uint8_t year)
{
    const uint32_t seconds = (minutes + start_of_year(calendar_year(year))) * 60;
    const time_t moment = seconds;
    tm date;
    if (!gmtime_r(&moment, &date)) {
        rest_log_warning(HERE, "localtime failed");
        return {PERIOD_UNSET, PERIOD_UNSET, PERIOD_UNSET, PERIOD_UNSET};
    }
    return {.hour = uint8_t(date.tm_hour),
            .day = uint8_t(date.tm_mday),
            .month = uint8_t(date.tm_mon + 1),
            .year = year == PERIOD_UNSET ? year : uint8_t(date.tm_year + YEAR_OF_TM_0 - YEAR_OF_BYTE_0)};
}

uint32_t in_leap_year_calendar(uint32_t minutes, uint8_t year)
{
    return calendar_year(year) % 4 != 0 && minutes >= FEBRUARY_29 ? minutes + DAY : minutes;
}
