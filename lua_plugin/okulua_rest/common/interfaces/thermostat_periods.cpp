// "summerPeriod" and "holidayPeriods".
#include "okulua_rest/common/interfaces/interface_thermostat_common.h"
#include "okulua_rest/common/interfaces/minutes_of_year.h"

// A period while a request is merged into it.
struct period_setting {
    bool in_use = false;
    uint32_t start = 0; // minutes of the year
    uint32_t end = 0;
    uint8_t start_year = PERIOD_UNSET;
    uint8_t end_year = PERIOD_UNSET;
    uint8_t stored_temperature = TEMPERATURE_UNSET;

    bool has_years() const { return start_year != PERIOD_UNSET && end_year != PERIOD_UNSET; }
};
using period_settings = std::array<period_setting, 1 + HOLIDAY_PERIODS>;

// What a "startTime" or "endTime" must be.
struct time_rule {
    const char *object;
    presence need;
    uint32_t latest;
    uint32_t step;
    const char *step_name;
};
constexpr time_rule SUMMER_TIMES{"summerPeriod", OPTIONAL, 525600, 1440, "day"};
constexpr time_rule HOLIDAY_TIMES{"holidayPeriods", REQUIRED, 526980, 60, "hour"};

static uint32_t yearly_minutes(period_moment moment)
{
    moment.year = PERIOD_UNSET;
    return REST_date_to_minutes(moment);
}

static uint32_t yearly_midnight(period_moment moment)
{
    moment.hour = 0;
    return yearly_minutes(moment);
}

void get_configuration_summerPeriod(lua_State *L, const period_block &periods)
{
    const thermostat_period &summer = periods[SUMMER_PERIOD];
    set_table(L, "summerPeriod", [&] {
        set_bool(L, "enabled", summer.is_set());
        if (!summer.is_set())
            return;
        set_integer(L, "startTime", yearly_midnight(summer.start));
        set_integer(L, "endTime", yearly_midnight(summer.end));
    });
}

void get_configuration_holidayPeriods(lua_State *L, const period_block &periods)
{
    lua_newtable(L);
    // The first holiday's temperature stands for all four.
    REST_BUILD(L, get_base_temperature(L, "temperature", periods[FIRST_HOLIDAY].temperature));
    set_list(L, "periods", [&] {
        for (const thermostat_period &holiday : holidays_of(periods))
            if (holiday.is_set())
                append_table(L, [&] {
                    set_integer(L, "startTime", yearly_minutes(holiday.start));
                    set_integer(L, "endTime", yearly_minutes(holiday.end));
                    set_bool(L, "deleteAfterEndActive", false);
                });
    });
    lua_setfield(L, -2, "holidayPeriods");
}

static period_setting setting_of(const thermostat_period &period, size_t index)
{
    if (!period.is_set())
        return {};
    if (index == SUMMER_PERIOD)
        return {.in_use = true, .start = yearly_midnight(period.start), .end = yearly_midnight(period.end)};

    period_setting setting{.in_use = true,
                           .start_year = period.start.year,
                           .end_year = period.end.year,
                           .stored_temperature = period.temperature};
    const auto minutes = setting.has_years() ? REST_date_to_minutes : yearly_minutes;
    setting.start = minutes(period.start);
    setting.end = minutes(period.end);
    return setting;
}

static rest_result read_time(lua_State *L, const time_rule &rule, const char *key, uint32_t *minutes,
                             const char *divisible = "dividable")
{
    const rest_result found = luarest_get_uint32_t_from_table(L, rule.need, -1, minutes, key);
    if (found != REST_OK)
        return found;
    if (*minutes > rule.latest)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "%s.%s must not be bigger than %u minutes",
                                   rule.object, key, rule.latest);
    if (*minutes % rule.step != 0)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "%s.%s must be %s by %u (minutes in a %s)",
                                   rule.object, key, divisible, rule.step, rule.step_name);
    return REST_OK;
}

static rest_result read_summer_period(lua_State *L, period_setting *summer)
{
    REST_TRY(luarest_get_bool_from_table(L, REQUIRED, -1, &summer->in_use, "enabled"));
    if (!summer->in_use)
        return REST_OK;

    const rest_result start = read_time(L, SUMMER_TIMES, "startTime", &summer->start, "divisable");
    REST_TRY(start);
    const rest_result end = read_time(L, SUMMER_TIMES, "endTime", &summer->end);
    REST_TRY(end);
    if (start == REST_ABSENT || end == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, "summerPeriod",
                                   "when enabling summerPeriod, please provide both startTime and endTime");
    return REST_OK;
}

static rest_result read_holiday(lua_State *L, period_setting *holiday)
{
    REST_TRY(read_time(L, HOLIDAY_TIMES, "startTime", &holiday->start));
    return read_time(L, HOLIDAY_TIMES, "endTime", &holiday->end);
}

// The list replaces all four holidays. Every item gets its error, not only the first bad one.
static rest_result read_holiday_list(lua_State *L, period_settings &settings)
{
    if (lua_objlen(L, -1) > HOLIDAY_PERIODS)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "periods", "too many holiday periods provided");

    rest_result result = REST_OK;
    for (size_t n = FIRST_HOLIDAY; n < settings.size(); n++) {
        lua_rawgeti(L, -1, int(n));
        settings[n] = {.in_use = !lua_isnil(L, -1)};
        const rest_result item = with_pushed_table(L, [&] { return read_holiday(L, &settings[n]); });
        if (item == REST_ABSENT && settings[n].in_use)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "periods",
                                       "holidayPeriods.periods item is not a valid object");
        result |= item;
    }
    return result;
}

static rest_result read_holiday_periods(lua_State *L, period_settings &settings, uint8_t *temperature)
{
    const rest_result temperature_given = with_table(L, -1, "temperature", [&] {
        return read_temperature_object(L, {"celsius", "mode", "holidayPeriods.temperature.mode"}, temperature);
    });
    REST_TRY(temperature_given);
    if (*temperature == TEMPERATURE_UNSET)
        return luarest_appendError(L, REST_ERR_MISSING, "holidayPeriods->temperature",
                                   "please provide a valid temperature for holidayPeriods");

    const rest_result list = with_table(L, -1, "periods", [&] { return read_holiday_list(L, settings); });
    if (list != REST_ABSENT)
        return list;
    const auto in_use = [](const period_setting &holiday) { return holiday.in_use; };
    if (temperature_given == REST_OK && std::none_of(settings.begin() + FIRST_HOLIDAY, settings.end(), in_use))
        return luarest_appendError(
            L, REST_ERR_FEATURE_MISSING, "temperature",
            "holidayPeriods.temperature can only be set if at least one holiday period is configured");
    return REST_OK;
}

static bool lie_in_different_years(const period_setting &a, const period_setting &b)
{
    return a.has_years() && b.has_years() &&
           (std::max(a.start_year, a.end_year) < b.start_year || b.end_year < std::min(a.start_year, a.end_year));
}

// Periods that touch overlap. One that ends before it starts runs over the new year.
static bool overlap(const period_setting &a, const period_setting &b)
{
    if (!a.in_use || !b.in_use || lie_in_different_years(a, b))
        return false;

    const uint32_t a_start = in_leap_year_calendar(a.start, a.start_year);
    const uint32_t a_end = in_leap_year_calendar(a.end, a.end_year);
    const uint32_t b_start = in_leap_year_calendar(b.start, b.start_year);
    const uint32_t b_end = in_leap_year_calendar(b.end, b.end_year);
    if (a_start < a_end && b_start < b_end)
        return a_end >= b_start && b_end >= a_start;
    return (a_end < a_start && b_end < b_start) || a_end >= b_start || b_end >= a_start;
}

static rest_result check_holidays_apart(lua_State *L, const period_settings &settings)
{
    for (size_t i = FIRST_HOLIDAY; i < settings.size(); i++)
        for (size_t j = i + 1; j < settings.size(); j++)
            if (overlap(settings[i], settings[j]))
                return luarest_appendError(L, REST_ERR_CONFLICT, "holidayPeriods",
                                           "'holidayPeriod #%zu' and 'holidayPeriod #%zu' are overlapping", i, j);
    return REST_OK;
}

static void set_holiday_periods_payload(periods_payload *payload, const period_settings &settings, uint8_t temperature)
{
    for (uint32_t index = FIRST_HOLIDAY; index < settings.size(); index++) {
        const period_setting &holiday = settings[index];
        thermostat_period entry = unset_period(index);
        if (holiday.in_use) {
            entry.start = REST_minutes_to_date(holiday.start, holiday.start_year);
            entry.end = REST_minutes_to_date(holiday.end, holiday.end_year);
            // While the first holiday is unused there is no common temperature, and "unset" would delete the others.
            entry.temperature = temperature == TEMPERATURE_UNSET ? holiday.stored_temperature : temperature;
        }
        payload->add(entry);
    }
}

static rest_result send_periods(lua_State *L, uint32_t id, const period_settings &settings, uint8_t temperature)
{
    const period_setting &summer = settings[SUMMER_PERIOD];
    periods_payload payload{};
    payload.add(summer.in_use ? summer_period(REST_minutes_to_date(summer.start, PERIOD_UNSET),
                                              REST_minutes_to_date(summer.end, PERIOD_UNSET))
                              : unset_period(SUMMER_PERIOD));
    set_holiday_periods_payload(&payload, settings, temperature);
    return report_sent(L, send_command(id, CMD_THERMOSTAT_PERIODS, payload), nullptr, "summerPeriod/holidayPeriods");
}

rest_result put_configuration_summer_and_holidayPeriods(lua_State *L, uint32_t id, const period_block &periods,
                                                        bool want_summer, bool want_holiday)
{
    uint8_t temperature = periods[FIRST_HOLIDAY].temperature;
    period_settings settings;
    for (size_t index = 0; index < settings.size(); index++)
        settings[index] = setting_of(periods[index], index);

    rest_result summer = REST_ABSENT;
    rest_result holidays = REST_ABSENT;
    if (want_summer)
        summer = with_table(L, -1, "summerPeriod", [&] { return read_summer_period(L, &settings[SUMMER_PERIOD]); });
    REST_TRY(summer);
    if (want_holiday)
        holidays = with_table(L, -1, "holidayPeriods", [&] { return read_holiday_periods(L, settings, &temperature); });
    REST_TRY(holidays);

    if (summer == REST_ABSENT && holidays == REST_ABSENT && !REST_oku_id_is_template_id(id))
        return REST_OK;
    if (want_holiday)
        REST_TRY(check_holidays_apart(L, settings));
    return send_periods(L, id, settings, temperature);
}
