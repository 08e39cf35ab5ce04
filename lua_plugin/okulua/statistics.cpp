// The getters of measurement series: voltage and power, sensors, and the energy history.
#include "okulua/statistics.h"

#include "core/energy_history.h"
#include "core/statistics_request.h"
#include "okulua/command.h"
#include "okulua/registration.h"

constexpr int STATISTICS_KEYS = 6;

// Pushes the statistics table without a series.
static void push_empty_table(lua_State *L, uint32_t id)
{
    luarest_newtable(L, STATISTICS_KEYS);
    set_integer(L, "ID", id);
    for (const char *key : {"times_type", "ebene", "anzahl", "datatimestamp"})
        set_integer(L, key, 0);
}

static void describe_series(lua_State *L, const statistics_level &level, uint32_t count)
{
    set_integer(L, "times_type", level.interval);
    set_integer(L, "ebene", level.index);
    set_integer(L, "anzahl", count);
    set_integer(L, "datatimestamp", level.newest_time);
}

// Fills the table on top with the samples of the last `span` seconds.
static void lua_push_stats_table(lua_State *L, const statistics_level &level, uint32_t span, int32_t invalid_value)
{
    const uint32_t count = level.count_within(span);
    describe_series(L, level, count);
    if (count == 0)
        return;
    lua_createtable(L, int(count), 0);
    for (uint32_t n = 0; n < count; n++) {
        luarest_pushinteger(L, int32_t(level.sample(n).value_or(invalid_value)));
        lua_rawseti(L, -2, int(n + 1));
    }
    lua_setfield(L, -2, "values");
}

static bool is_connected(uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    return device && device->connected();
}

static bool second_argument_is_zero(lua_State *L) { return lua_type(L, 2) == LUA_TNUMBER && check_integer(L, 2) == 0; }

// Voltage and power

struct meter_series {
    statistic_kind kind;
    uint32_t span;
    refresh_mode refresh;
    bool needs_connection = false;
    bool history_is_optional = false; // argument 2 can leave it out of the refresh
};

static int get_series(lua_State *L, const meter_series &series)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!client_initialised())
        return 0;
    const bool readings_only = series.history_is_optional && second_argument_is_zero(L);
    if (!okue_list_get_multimeter_by_id(id))
        return 0;

    push_empty_table(L, id);
    if (series.needs_connection && !is_connected(id))
        return 1;
    const statistics_file file = statistics_of(okulua_state, id);
    if (file.empty())
        return 1;
    if (const auto level = statistics_levels(file, series.kind).level(0))
        lua_push_stats_table(L, *level, series.span, 0);
    okulua_socket_send_refresh(id, readings_only ? REFRESH_READINGS : series.refresh);
    return 1;
}

// Sensors

struct sensor_series {
    statistic_kind kind;
    bool (*has_sensor)(uint32_t id);
};

template <auto lookup> static bool has_record(uint32_t id) { return lookup(id) != nullptr; }

static uint32_t max_age_of(statistic_kind kind, uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    const bool thermostat = device && device->present() && okue_list_get_hkr_by_id(id);
    return kind == STATISTIC_TEMPERATURE && thermostat ? THERMOSTAT_MAX_AGE : DAY_LEVEL_MAX_AGE;
}

static int get_series(lua_State *L, const sensor_series &series)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!client_initialised() || !series.has_sensor(id))
        return 0;

    push_empty_table(L, id);
    const auto level = statistics_levels(statistics_of(okulua_state, id), series.kind).finest_for(LAST_DAY);
    if (level && !level->is_older_than(max_age_of(series.kind, id)))
        lua_push_stats_table(L, *level, LAST_DAY.span, MEASUREMENT_MISSING);
    return 1;
}

// Energy

struct energy_series {
    statistics_period period;
    uint32_t max_age;
    bool fill_oldest = true;
    bool refresh_is_optional = false; // argument 2 can switch it off
};

static void lua_push_smartmeter_stats_table(lua_State *L, const energy_history &history)
{
    describe_series(L, history.level, history.count);
    push_energy_values(L, history);
    lua_setfield(L, -2, "values");
}

static int get_series(lua_State *L, const energy_series &series)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!client_initialised())
        return 0;
    const bool refresh = !(series.refresh_is_optional && second_argument_is_zero(L));
    if (!okue_list_get_multimeter_by_id(id))
        return 0;

    push_empty_table(L, id);
    if (!is_connected(id))
        return 1;
    const statistics_levels levels(statistics_of(okulua_state, id), STATISTIC_ENERGY);
    if (!levels.listed())
        return 1;
    if (const auto level = levels.finest_for(series.period); level && !level->is_older_than(series.max_age))
        lua_push_smartmeter_stats_table(L, {.unit_id = id,
                                            .level = *level,
                                            .count = level->count_within(series.period.span),
                                            .current_reading = okulua_stats_first_valid_value(levels).value_or(0),
                                            .fill_oldest = series.fill_oldest});
    if (refresh)
        okulua_socket_send_refresh(id, REFRESH_HISTORY);
    return 1;
}

#define GETTER(name, family, ...) \
    int p##name(lua_State *L) { return get_series(L, family##_series{__VA_ARGS__}); }
// clang-format off
GETTER(GetSwitchVoltageStatHourValues, meter, .kind = STATISTIC_VOLTAGE, .span = STAT_HOUR,
       .refresh = REFRESH_READINGS, .needs_connection = true)
GETTER(GetSwitchVoltageStat10MinValues, meter, .kind = STATISTIC_VOLTAGE, .span = 10 * STAT_MINUTE,
       .refresh = REFRESH_READINGS, .needs_connection = true)
GETTER(GetSwitchEnergyStatHourValues, meter, .kind = STATISTIC_POWER, .span = STAT_HOUR,
       .refresh = REFRESH_ALL, .history_is_optional = true)
GETTER(GetSwitchEnergyStat10MinValues, meter, .kind = STATISTIC_POWER, .span = 10 * STAT_MINUTE,
       .refresh = REFRESH_ALL)

GETTER(GetIlluminanceStat24hValues, sensor, STATISTIC_ILLUMINANCE, has_record<okue_list_get_illuminance_by_id>)
GETTER(GetHumidityStat24hValues, sensor, STATISTIC_HUMIDITY, has_record<okue_list_get_humidity_by_id>)
GETTER(GetTemperatureStat24hValues, sensor, STATISTIC_TEMPERATURE, has_record<okue_list_get_temperature_by_id>)

GETTER(GetSwitchEnergyStat24hValues, energy, .period = LAST_DAY, .max_age = DAY_LEVEL_MAX_AGE, .fill_oldest = false)
GETTER(GetSwitchEnergyStatWeekValues, energy, .period = LAST_WEEK, .max_age = 6 * STAT_HOUR)
GETTER(GetSwitchEnergyStatMonthValues, energy, .period = LAST_MONTH, .max_age = STAT_DAY, .refresh_is_optional = true)
GETTER(GetSwitchEnergyStatYearValues, energy, .period = LAST_YEAR, .max_age = STAT_DAY, .refresh_is_optional = true)
GETTER(GetSwitchEnergyStat2YearsValues, energy, .period = LAST_TWO_YEARS, .max_age = STAT_DAY,
       .refresh_is_optional = true)
#undef GETTER
// clang-format on

int zel_home_stats_get_statistik_ebenen(statistics_cursor *cursor, const uint8_t *directory, uint32_t *level_count,
                                        uint32_t kind)
{
    return position_on_kind(okulua_state, cursor, directory, level_count, kind);
}
