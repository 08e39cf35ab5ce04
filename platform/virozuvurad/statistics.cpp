#include "protocol/client/statistics.h"

#include "protocol/records/statistics.h"

#include <chrono>

static void go_back_months(tm &date, int count)
{
    using namespace std::chrono;
    const year_month target = year(date.tm_year + 1900) / (date.tm_mon + 1) - months(count);
    date.tm_year = int(target.year()) - 1900;
    date.tm_mon = int(unsigned(target.month())) - 1;
    date.tm_mday = std::min(date.tm_mday, int(unsigned((target / last).day())));
}

// Days and months are those of the calendar, so they keep the time of day across summer time.
int64_t zel_home_get_prev_date(const tm *newest, uint32_t n, uint32_t interval)
{
    constexpr uint64_t LONGEST = uint64_t(STAT_YEAR) * 1000;
    const auto seconds = int64_t(std::min(uint64_t(n) * interval, LONGEST));
    tm date = *newest;
    if (n == 0 || interval % STAT_DAY != 0)
        return mktime(&date) - seconds;

    if (interval == STAT_MONTH)
        go_back_months(date, int(seconds / STAT_MONTH));
    else
        date.tm_mday -= int(seconds / STAT_DAY);
    date.tm_isdst = -1;
    return mktime(&date);
}

// A counter that went backwards has counted nothing.
static uint32_t advance(uint32_t from, uint32_t to) { return to > from ? to - from : 0; }

static auto changes_by_time(const smartmeter_record *meter)
{
    auto changes = std::to_array(meter->changes);
    std::sort(changes.begin(), changes.end(), [](const auto &a, const auto &b) { return a.time < b.time; });
    return changes;
}

uint32_t zel_home_stats_calc_diff(const smartmeter_record *meter, uint32_t older, uint32_t newer, int64_t older_time,
                                  int64_t newer_time)
{
    if (!meter)
        return advance(older, newer);

    uint32_t on_earlier_meters = 0;
    for (const meter_change &change : changes_by_time(meter))
        if (change.time != 0 && change.time > older_time && change.time <= newer_time) {
            on_earlier_meters += advance(older, change.energy_before);
            older = change.energy_after;
        }
    return on_earlier_meters + advance(older, newer);
}

// Since the present meter was installed, once that is a day ago.
uint32_t zel_home_stats_calc_dayaverage(const smartmeter_record *meter, const multimeter_record *readings)
{
    const meter_change installed = changes_by_time(meter).back();
    if (installed.time == 0 || readings->energy < 0 || readings->energy_time < uint64_t(installed.time) + STAT_DAY)
        return NO_DAY_AVERAGE;
    const uint64_t consumed = advance(installed.energy_after, readings->energy);
    return uint32_t(consumed * STAT_DAY / (readings->energy_time - installed.time));
}
