#include "okulua/energy_average.h"

#include "core/dates.h"
#include "okulua/command.h"
#include "okulua/registration.h"
#include "protocol/client/statistics.h"

constexpr uint32_t DAYS_PER_YEAR = 365;
constexpr uint32_t MONTHS_PER_YEAR = 12;
constexpr float DAYS_PER_MONTH = 31;
constexpr uint32_t DAY_READINGS = 62;
constexpr uint32_t MONTH_READINGS = 24;

static energy_averages from_day_average(uint32_t day)
{
    return {.day = day, .month = day * DAYS_PER_YEAR / MONTHS_PER_YEAR, .year = day * DAYS_PER_YEAR};
}

static energy_averages from_month_average(float average)
{
    const uint32_t month = average < float(UINT32_MAX) ? uint32_t(average) : UINT32_MAX;
    return {.day = month * MONTHS_PER_YEAR / DAYS_PER_YEAR, .month = month, .year = month * MONTHS_PER_YEAR};
}

static std::optional<statistics_level> last_level_with(const statistics_levels &levels, uint32_t interval,
                                                       uint32_t span)
{
    for (uint32_t index = levels.count(); index-- > 0;)
        if (const auto level = levels.level(index); level && level->interval == interval && level->duration() >= span)
            return level;
    return std::nullopt;
}

namespace {

// Of the first samples of a level, the newest and the lowest reading; 0 when there is none.
struct reading_range {
    uint32_t newest = 0;
    uint32_t lowest = 0;
    uint32_t lowest_index = 0;
};

} // namespace

// A reading above a later one is from before a reset of the counter, and does not count. From sample
// `horizon` on, a reading only counts for want of a newer one.
static reading_range range_of(const statistics_level &level, uint32_t count, uint32_t horizon)
{
    reading_range range;
    for (uint32_t n = 0; n < count; n++) {
        const auto value = level.sample(n);
        if (!value)
            continue;
        if (*value == 0)
            break;
        if (range.newest == 0)
            range = {.newest = *value, .lowest = *value, .lowest_index = std::min(n, horizon)};
        else if (n < horizon && *value < range.lowest)
            range = {.newest = range.newest, .lowest = *value, .lowest_index = n};
    }
    return range;
}

static bool has_earlier_months(const statistics_level &months)
{
    for (uint32_t n = 1, end = months.walk_end(); n < end; n++)
        if (months.sample(n))
            return true;
    return false;
}

energy_averages energy_averages_of(statistics_file file, uint32_t elapsed_days)
{
    const statistics_levels levels(file, STATISTIC_ENERGY);
    const auto month_level = last_level_with(levels, STAT_MONTH, STAT_YEAR);
    const auto day_level = last_level_with(levels, STAT_DAY, STAT_MONTH);
    if (!month_level || !day_level)
        return {};
    const reading_range days = range_of(*day_level, DAY_READINGS, DAY_READINGS);
    if (days.newest == 0)
        return {};

    if (has_earlier_months(*month_level)) {
        const reading_range months = range_of(*month_level, MONTH_READINGS, MONTHS_PER_YEAR);
        if (months.lowest == 0)
            return {};
        const float elapsed_months = float(elapsed_days) / DAYS_PER_MONTH + float(months.lowest_index);
        // A counter that reads less than it did has been reset, which so far only the days show.
        if (elapsed_months > 0 && days.newest >= months.lowest)
            return from_month_average(float(days.newest - months.lowest) / elapsed_months);
    }
    return days.lowest_index ? from_day_average((days.newest - days.lowest) / days.lowest_index) : energy_averages{};
}

static energy_averages averages_of(const multimeter_record *readings)
{
    if (const smartmeter_record *meter = okue_list_get_smartmeter_by_id(readings->id))
        if (const uint32_t day = zel_home_stats_calc_dayaverage(meter, readings); day != NO_DAY_AVERAGE)
            return from_day_average(day);

    const auto today = local_date_of(time(nullptr));
    return energy_averages_of(statistics_of(okulua_state, readings->id), today ? today->day - 1 : 0);
}

int pGetEnergyAverage(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const multimeter_record *readings = client_initialised() ? okue_list_get_multimeter_by_id(id) : nullptr;
    if (!readings)
        return 0;

    const energy_averages averages = averages_of(readings);
    luarest_newtable(L, 3);
    set_integer(L, "MonthAverage", averages.month);
    set_integer(L, "YearAverage", averages.year);
    set_integer(L, "DayAverage", averages.day);
    return 1;
}
