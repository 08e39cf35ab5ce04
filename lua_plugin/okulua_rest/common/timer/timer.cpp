// The names of the timer modes, and which unit has which.
#include "okulua_rest/common/timer/timer.h"

static constexpr named<timer_mode> MODES[] = {
    {"weekly", TIMER_WEEKLY},         {"daily", TIMER_DAILY},       {"random", TIMER_RANDOM},
    {"countdown", TIMER_COUNTDOWN},   {"rhythmic", TIMER_RHYTHMIC}, {"once", TIMER_ONCE},
    {"astronomic", TIMER_ASTRONOMIC}, {"calendar", TIMER_CALENDAR}, {"groupTemperatureWeekly", TIMER_GROUP_TEMPERATURE},
    {"disabled", TIMER_DISABLED},
};

const char *timer_mode_key(uint32_t mode) { return text_of(MODES, timer_mode(mode)); }
const char *get_timerMode_string(uint32_t mode) { return mode == TIMER_RHYTHMIC ? "rhytmic" : timer_mode_key(mode); }

rest_result get_weekly_action(lua_State *L, const device_record *device, weekly_kind *kind)
{
    if (REST_device_is_thermostat(device))
        *kind = WEEKLY_THERMOSTAT;
    else if (REST_device_is_blind(device))
        *kind = WEEKLY_BLIND;
    else if (REST_device_is_onOff(device))
        *kind = WEEKLY_ON_OFF;
    else
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "timer", "no valid unit for timer action");
    return REST_OK;
}

// A text selects the mode with whose name it begins; only "daily" must be exact.
std::optional<timer_mode> timer_mode_named(std::string_view name, bool is_group)
{
    const auto mode = value_of_prefix(MODES, name);
    if ((mode == TIMER_DAILY && name != "daily") || (mode == TIMER_GROUP_TEMPERATURE && !is_group))
        return std::nullopt;
    return mode;
}

bool timer_mode_needs_switch(timer_mode mode)
{
    return mode == TIMER_RANDOM || mode == TIMER_RHYTHMIC || mode == TIMER_COUNTDOWN || mode == TIMER_GROUP_TEMPERATURE;
}

rest_result put_configuration_timer_timerMode(lua_State *L, const device_record *device, timer_mode *mode,
                                              presence need, bool is_group)
{
    char name[sizeof "groupTemperatureWeekly"];
    if (const rest_result found = luarest_get_string_from_table(L, need, -1, name, "timerMode"); found != REST_OK)
        return found;

    const auto chosen = timer_mode_named(name, is_group);
    if (!chosen)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "timerMode", "'%s' is not a valid timerMode", name);
    if (REST_device_is_thermostat(device) && chosen != TIMER_WEEKLY && chosen != TIMER_DISABLED)
        return luarest_appendError(
            L, REST_ERR_INVALID_VALUE, "timerMode",
            "provided timerMode for thermostat is invalid (only weekly or disabled are allowed)");
    if (REST_device_is_blind(device) && timer_mode_needs_switch(*chosen))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "timerMode",
                                   "provided timerMode for blind is invalid (only astronomic, calendar, daily, once, "
                                   "weekly or disabled are allowed)");
    *mode = *chosen;
    return REST_OK;
}

void set_timer_object(lua_State *L, timer_mode mode, std::span<const timer_entry> entries)
{
    const auto kernel = mode == TIMER_DAILY    ? get_timer_daily_kernel
                        : mode == TIMER_RANDOM ? get_timer_random_kernel
                                               : get_timer_rhythmic_kernel;
    set_table(L, timer_mode_key(mode), [&] {
        uint32_t first_minutes = 0;
        for (size_t i = 0; i < entries.size(); i++)
            if (!(mode == TIMER_ONCE ? get_timer_once_kernel(L, entries[i], i, &first_minutes) : kernel(L, entries[i])))
                break;
    });
}

static bool require_config(lua_State *L, bool usable, const char *field, timer_mode mode)
{
    if (!usable)
        luarest_appendError(L, REST_ERR_MISSING, field, "no valid %s timer config set for chosen timerMode",
                            timer_mode_key(mode));
    return usable;
}

bool is_config_valid_timer_daily(lua_State *L, uint32_t count)
{
    return require_config(L, count == 1 || count == 2, "daily{}", TIMER_DAILY);
}
bool is_config_valid_timer_once(lua_State *L, uint32_t count)
{
    return require_config(L, count == 1 || count == 2, "once{}", TIMER_ONCE);
}
bool is_config_valid_timer_random(lua_State *L, uint32_t count)
{
    return require_config(L, count == RANDOM_VALUE_COUNT, "random{}", TIMER_RANDOM);
}
bool is_config_valid_timer_rhythmic(lua_State *L, uint32_t count)
{
    return require_config(L, count == 2, "rhythmic{}", TIMER_RHYTHMIC);
}
bool is_config_valid_timer_astronomic(lua_State *L, uint32_t count)
{
    return require_config(L, count != 0, "astronomic{}", TIMER_ASTRONOMIC);
}
