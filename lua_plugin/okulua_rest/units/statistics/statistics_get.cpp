#include "okulua_rest/units/statistics/statistics_get.h"

#include "core/energy_history.h"
#include "core/statistics_request.h"
#include "core/temperatures.h"
#include "okulua_rest/registration.h"
#include "okulua_rest/units/interfaces/multimeter.h"

#include <cmath>

struct level_meaning {
    const char *period;
    uint32_t span;
    uint32_t max_age; // 0: never outdated
};

// By level number.
static constexpr level_meaning LEVELS[] = {
    {"hour", STAT_HOUR, 0},
    {"day", STAT_DAY, DAY_LEVEL_MAX_AGE},
    {"day", STAT_DAY, DAY_LEVEL_MAX_AGE},
    {"week", STAT_WEEK, 6 * STAT_HOUR},
    {"month", STAT_MONTH, STAT_DAY},
    {"twoYears", 2 * STAT_YEAR, STAT_DAY},
};

struct series_list {
    const char *key;
    bool (*offered_by)(const device_record *);
    statistic_kind kind;
    uint32_t first_level;
    uint32_t last_level;
};

static constexpr series_list SERIES_LISTS[] = {
    {"temperatures", REST_device_is_temperatureSensor, STATISTIC_TEMPERATURE, 1, 1},
    {"humidities", REST_device_is_humiditySensor, STATISTIC_HUMIDITY, 1, 1},
    {"voltages", REST_device_is_multimeterSensor, STATISTIC_VOLTAGE, 0, 0},
    {"powers", REST_device_is_multimeterSensor, STATISTIC_POWER, 0, 0},
    {"energies", REST_device_is_multimeterSensor, STATISTIC_ENERGY, 2, 5},
};

static void push_sample(lua_State *L, statistic_kind kind, std::optional<uint32_t> sample)
{
    const auto value = int32_t(sample.value_or(0));
    if (!sample && (kind == STATISTIC_TEMPERATURE || kind == STATISTIC_HUMIDITY))
        luarest_pushnumber(L, NAN);
    else if (kind == STATISTIC_TEMPERATURE)
        luarest_pushnumber(L, degrees_of(value));
    else
        luarest_pushinteger(L, kind == STATISTIC_POWER ? rest_power_of(value) : value);
}

// False when no sample has a value.
static bool push_statistics_values(lua_State *L, const statistics_level &level, uint32_t count, statistic_kind kind)
{
    bool any_value = false;
    lua_createtable(L, int(count), 0);
    for (uint32_t n = 0; n < count; n++) {
        const auto sample = level.sample(n);
        any_value |= sample.has_value();
        push_sample(L, kind, sample);
        lua_rawseti(L, -2, int(n + 1));
    }
    return any_value;
}

static bool is_outdated(const statistics_level &level, const device_record *unit)
{
    const uint32_t max_age = LEVELS[level.index].max_age;
    return max_age != 0 && level.is_older_than(REST_device_is_thermostat(unit) ? THERMOSTAT_MAX_AGE : max_age);
}

// Adds "interval" and "values" where the level has them, and answers the state of the series.
static const char *set_series_data(lua_State *L, const unit_context &unit, statistics_file file, statistic_kind kind,
                                   uint32_t index)
{
    const statistics_levels levels(file, kind);
    const auto level = levels.level(index);
    if (!level)
        return "unknown";
    if (is_outdated(*level, unit.device))
        return "outdated";
    const uint32_t count = level->count_within(LEVELS[index].span);
    if (count == 0) {
        rest_log_error(HERE_AS("set_statistics_config"), "numSamples is 0");
        luarest_appendError(L, REST_ERR_NO_SAMPLES, "statistics", "number of samples is 0");
        return "unknown";
    }

    set_integer(L, "interval", int32_t(level->interval));
    const bool valid =
        kind == STATISTIC_ENERGY
            ? push_energy_values(L, {.unit_id = unit.id(),
                                     .level = *level,
                                     .count = count,
                                     .current_reading = okulua_stats_first_valid_value(levels).value_or(0),
                                     .fill_oldest = true})
            : push_statistics_values(L, *level, count, kind);
    luarest_setList(L, -2, "values");
    return valid ? "valid" : "unknown";
}

static void REST_statistics_push_series(lua_State *L, const unit_context &unit, statistics_file file,
                                        statistic_kind kind, uint32_t level)
{
    luarest_newtable(L, 4);
    set_text(L, "period", LEVELS[level].period);
    set_text(L, "statisticsState", unit.connected ? set_series_data(L, unit, file, kind, level) : "notConnected");
    append_value(L);
}

static void log_mapping_failure(const char *path, uint32_t size)
{
    rest_log_error(HERE_AS("REST_zel_home_stat_my_mmap"), "while mapping file %s with size of %d bytes\n", path,
                   int(size));
}

void get_base_unit_statistics(lua_State *L, const unit_context &unit)
{
    const statistics_file file = statistics_of(global_rest_statistics_state, unit.id(), log_mapping_failure);
    lua_newtable(L);
    for (const series_list &list : SERIES_LISTS) {
        if (!list.offered_by(unit.device))
            continue;
        lua_newtable(L);
        for (uint32_t level = list.first_level; level <= list.last_level; level++)
            REST_BUILD(L, REST_statistics_push_series(L, unit, file, list.kind, level));
        lua_setfield(L, -2, list.key);
    }

    if (unit.connected && REST_device_is_multimeterSensor(unit.device) &&
        !okulua_socket_send_refresh(unit.id(), REFRESH_ENERGY))
        luarest_appendError(L, REST_ERR_INTERNAL, "multimeter statistics", "error sending statistic request");
    lua_setfield(L, -2, "statistics");
}

int REST_zel_home_stats_get_statistik_ebenen(statistics_cursor *cursor, const uint8_t *directory, uint32_t *level_count,
                                             uint32_t kind)
{
    const statistics_status status =
        position_on_kind(global_rest_statistics_state, cursor, directory, level_count, kind);
    if (status == STATISTICS_NO_KIND)
        rest_log_error(HERE, "function %d not found", int(kind));
    return status;
}
