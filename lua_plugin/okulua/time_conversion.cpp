/*
 * Converts between a count of minutes from the timers' own epoch and a UTC calendar date, with two
 * Lua commands that wrap the conversions and return their results in a new table.
 */
#include "okulua/time_conversion.h"

#include "core/dates.h"
#include "core/timers.h"
#include "okulua/command.h"

constexpr uint32_t TM_FIRST_YEAR = 1900;

void zel_time_to_date(uint32_t minutes, uint32_t *year, uint32_t *month, uint32_t *day, uint32_t *hour,
                      uint32_t *minute)
{
    // The cast keeps the seconds between 0 and 2^32-1, so the date never falls before 1970.
    const time_t moment = uint32_t(timer_absolute_minutes_to_unix_timestamp(minutes));
    tm date;
    // On failure no output is touched, so callers keep what they had put there.
    if (!gmtime_r(&moment, &date))
        return;
    const auto store = [](uint32_t *out, uint32_t value) {
        if (out)
            *out = value;
    };
    store(year, date.tm_year + TM_FIRST_YEAR);
    store(month, date.tm_mon + 1);
    store(day, date.tm_mday);
    store(hour, date.tm_hour);
    store(minute, date.tm_min);
}

uint32_t date_to_zel_time(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    // timegm carries fields over: month 0 becomes -1 here and so December of the year before.
    tm date{.tm_min = int(minute),
            .tm_hour = int(hour % 24),
            .tm_mday = int(day),
            .tm_mon = int(month - 1),
            .tm_year = int(year - TM_FIRST_YEAR)};
    // Hour 24 is midnight plus one day. Hour 49 gives 1 o'clock plus one day, not two.
    const time_t moment = timegm(&date) + (hour >= 24 ? MINUTES_PER_DAY * 60 : 0);
    return uint32_t(moment / 60) - ABSOLUTE_MINUTES_EPOCH / 60;
}

int pGetGlobTimeDate(lua_State *L)
{
    // These values are returned if the conversion fails.
    uint32_t year = 2012, month = 1, day = 1, hour = 1, minute = 1;
    zel_time_to_date(check_integer(L, 1), &year, &month, &day, &hour, &minute);

    lua_newtable(L);
    set_integer(L, "Year", year);
    set_integer(L, "Month", month);
    set_integer(L, "Day", day);
    set_integer(L, "Hour", hour);
    set_integer(L, "Minute", minute);
    return 1;
}

int pGetGlobTimeMinute(lua_State *L)
{
    const int32_t year = check_integer(L, 1);
    const int32_t month = check_integer(L, 2);
    const int32_t day = check_integer(L, 3);
    const int32_t hour = check_integer(L, 4);
    const int32_t minute = check_integer(L, 5);

    lua_newtable(L);
    set_integer(L, "Minute", date_to_zel_time(year, month, day, hour, minute));
    return 1;
}
