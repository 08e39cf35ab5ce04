// Commands for the summer period and the holidays of a thermostat or a template.
#include "core/thermostats.h"
#include "okulua/command.h"

using holiday_periods_message = command_message<periods_payload>; // it ends after the fourth entry

// A number of the table on top, its fraction cut; `otherwise` when there is none.
static uint32_t field_or(lua_State *L, const char *key, uint32_t otherwise)
{
    lua_getfield(L, -1, key);
    const auto value = lua_isnumber(L, -1) ? number_to_word(L, -1) : otherwise;
    if (!value)
        raise_error(L, "%s out of range", key);
    lua_pop(L, 1);
    return *value;
}

// A disabled period keeps its dates.
static thermostat_period disabled(thermostat_period period)
{
    period.start.hour = period.end.hour = PERIOD_UNSET;
    period.temperature = TEMPERATURE_UNSET;
    return period;
}

// To the thermostat or template of argument 1, which the caller reads before the others.
static int send_summer_period(lua_State *L, uint32_t id, const thermostat_period &summer)
{
    require_thermostat_or_template(L, id);
    require_sent(L, send_command(id, CMD_THERMOSTAT_PERIODS, periods_payload{.count = 1, .entries = {summer}}));
    return 0;
}

int pSetHKRSummertime(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const bool by_table = lua_gettop(L) > 0 && lua_istable(L, -1);
    const auto value = [&](int argument, const char *key, uint32_t otherwise) -> uint32_t {
        return by_table ? field_or(L, key, otherwise) : check_integer(L, argument);
    };
    const bool enabled = value(2, "enabled", 0) != 0;
    const period_moment first_day{.day = uint8_t(value(3, "startday", 1)), .month = uint8_t(value(4, "startmonth", 1))};
    const period_moment last_day{.day = uint8_t(value(5, "endday", 1)), .month = uint8_t(value(6, "endmonth", 1))};

    const thermostat_period summer = summer_period(first_day, last_day);
    return send_summer_period(L, id, enabled ? summer : disabled(summer));
}

int pDisableHKRSummertime(lua_State *L)
{
    thermostat_period summer = disabled(summer_period({.day = 1, .month = 6}, {.day = 31, .month = 8}));
    memset(summer.reserved, 0xFF, sizeof summer.reserved); // only this command sends them so
    return send_summer_period(L, okulua_get_device_id_arg(L, 1), summer);
}

constexpr period_moment NEW_YEAR{.hour = 1, .day = 1, .month = 1, .year = PERIOD_UNSET};
constexpr thermostat_period DEFAULT_HOLIDAY{.start = NEW_YEAR, .end = NEW_YEAR, .temperature = 1};

// For the thermostat or template of argument 1, which the caller reads before the others.
static holiday_periods_message *new_holiday_message(lua_State *L, uint32_t id)
{
    require_thermostat_or_template(L, id);
    auto *message =
        new_message<periods_payload>(L, id, CMD_THERMOSTAT_PERIODS, periods_payload::length_with(HOLIDAY_PERIODS));
    message->fields.count = HOLIDAY_PERIODS;
    return message;
}

// Changes what the table on top gives, and leaves the rest.
static void read_holiday(lua_State *L, thermostat_period *holiday)
{
    const std::pair<const char *, uint8_t *> fields[] = {
        {"startday", &holiday->start.day},   {"starthour", &holiday->start.hour}, {"startmonth", &holiday->start.month},
        {"startyear", &holiday->start.year}, {"endhour", &holiday->end.hour},     {"endday", &holiday->end.day},
        {"endmonth", &holiday->end.month},   {"endyear", &holiday->end.year},     {"Temp", &holiday->temperature},
    };
    for (const auto &[key, byte] : fields)
        *byte = field_or(L, key, *byte);
}

int pSetHKRHolidays(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int list = std::max(lua_gettop(L), 1);
    luaL_checktype(L, list, LUA_TTABLE);
    if (lua_objlen(L, list) != HOLIDAY_PERIODS)
        raise_error(L, "ungueltiger Parametercount(%zu)", lua_objlen(L, list));
    holiday_periods_message *message = new_holiday_message(L, id);

    // Each period inherits what it does not give from the one before.
    thermostat_period holiday = DEFAULT_HOLIDAY;
    bool enabled = false;
    lua_pushnil(L);
    for (uint32_t slot = 0; slot < HOLIDAY_PERIODS && lua_next(L, list); slot++) {
        if (lua_istable(L, -1)) {
            holiday.index = slot + 1;
            enabled = field_or(L, "enabled", enabled) != 0;
            read_holiday(L, &holiday);
            message->fields.entries[slot] = enabled ? holiday : disabled(holiday);
        }
        lua_pop(L, 1);
    }
    write_message(L, message->header);
    return 0;
}

int pDisableHKRHolidays(lua_State *L)
{
    holiday_periods_message *message = new_holiday_message(L, okulua_get_device_id_arg(L, 1));
    for (uint32_t slot = 0; slot < HOLIDAY_PERIODS; slot++) {
        message->fields.entries[slot] = disabled(DEFAULT_HOLIDAY);
        message->fields.entries[slot].index = slot + 1;
    }
    write_message(L, message->header);
    return 0;
}
