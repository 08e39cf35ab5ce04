// The microphone that switches a socket on a clap or a custom signal.
#include "core/dates.h"
#include "core/timers.h"
#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/common/control_modes.h"
#include "okulua_rest/units/interfaces/fixed_period.h"
#include "okulua_rest/units/interfaces/on_off/settings.h"

constexpr float HERTZ_PER_STEP = 62.5;
constexpr short_date ALWAYS_FROM{20, 1, 1};
constexpr short_date ALWAYS_UNTIL{99, 1, 1};

static constexpr named<uint32_t> NOISE_MODES[] = {
    {"disabled", NOISE_DISABLED}, {"clap", NOISE_CLAP}, {"customSignal", NOISE_CUSTOM}};
static constexpr named<uint8_t> SWITCHING_MODES[] = {{"silence", 0}, {"signal", 1}};

static const micro_record *microphone_of(const device_record *unit)
{
    return REST_device_is_microphone(unit) ? okue_list_get_micro_by_id(unit->id) : nullptr;
}

static void set_noiseMode(lua_State *L, const sound_rule &rule)
{
    if (const char *mode = text_of(NOISE_MODES, rule.mode, nullptr))
        set_text(L, "noiseMode", mode);
    else
        luarest_appendError(L, REST_ERR_INTERNAL, "noiseMode", "noiseControl.noiseMode not available");
}

static void set_customSignal(lua_State *L, const sound_rule &rule)
{
    set_table(L, "customSignal", [&] {
        set_number(L, "lowerFrequencyBound", rule.lower_frequency * HERTZ_PER_STEP);
        set_number(L, "higherFrequencyBound", rule.upper_frequency * HERTZ_PER_STEP);
        set_integer(L, "signalDuration", rule.signal_duration);
        set_text(L, "switchingMode", text_of(SWITCHING_MODES, rule.on_signal));
    });
}

static void set_fixedActivePeriod(lua_State *L, const sound_rule &rule)
{
    set_table(L, "fixedActivePeriod", [&] {
        set_bool(L, "enabled", rule.time_enabled);
        if (!rule.time_enabled)
            return;
        if (const int64_t end = calc_unix_timestamp_from_date(rule.end_date); end != -1 && end <= LATEST_DATE) {
            set_integer(L, "startDate", calc_unix_timestamp_from_date(rule.start_date));
            set_integer(L, "endDate", end);
        }
        set_integer(L, "startTimePerDay", rule.start_minute);
        set_integer(L, "endTimePerDay", rule.end_minute);
    });
}

static void set_switchDuration(lua_State *L, const sound_rule &rule)
{
    set_table(L, "switchDuration", [&] {
        set_text(L, "mode", rule.reset_seconds != 0 ? "toggleBack" : "permanent");
        if (rule.reset_seconds != 0)
            set_integer(L, "toggleBackTime", rule.reset_seconds / 60);
    });
}

void get_configuration_noiseControl(lua_State *L, const device_record *unit)
{
    const micro_record *microphone = microphone_of(unit);
    if (!microphone)
        return;
    const sound_rule &rule = microphone->rule;
    luarest_newtable(L, 6);
    REST_BUILD(L, set_noiseMode(L, rule));
    REST_BUILD(L, set_customSignal(L, rule));
    set_integer(L, "intensity", rule.intensity);
    REST_BUILD(L, set_fixedActivePeriod(L, rule));
    REST_BUILD(L, set_text(L, "controlMode", text_of(CONTROL_MODES, rule.action)));
    REST_BUILD(L, set_switchDuration(L, rule));
    lua_setfield(L, -2, "noiseControl");
}

// An optional keyword, cut to LENGTH bytes and then compared whole.
template <size_t LENGTH, class Value, size_t N, class Field>
static rest_result read_keyword(lua_State *L, const char *object, const char *key, const named<Value> (&table)[N],
                                Field *field)
{
    char name[LENGTH + 1];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, key) != REST_OK)
        return REST_OK;
    const auto value = value_of(table, name);
    if (!value)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "'%s' is not a valid %s.%s", name, object, key);
    *field = *value;
    return REST_OK;
}

static rest_result read_intensity(lua_State *L, sound_rule *rule)
{
    uint32_t intensity;
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &intensity, "intensity") != REST_OK)
        return REST_OK;
    if (intensity > MAX_NOISE_INTENSITY)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "intensity",
                                   "noiseControl.intensity is out of range (0 .. 9)");
    rule->intensity = intensity;
    return REST_OK;
}

static rest_result read_fixedActivePeriod(lua_State *L, sound_rule *rule)
{
    if (bool enabled; luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "enabled") == REST_OK)
        rule->time_enabled = enabled;

    uint32_t start = 0, end = 0;
    const rest_result dates = read_period_dates(L, PERIOD_OF_NOISE_CONTROL, &start, &end);
    REST_TRY(dates);
    if (dates == REST_OK) {
        calc_date_from_unix_timestamp(L, start, &rule->start_date);
        calc_date_from_unix_timestamp(L, end, &rule->end_date);
    } else {
        rule->start_date = ALWAYS_FROM;
        rule->end_date = ALWAYS_UNTIL;
    }

    const rest_result times = read_period_times(L, PERIOD_OF_NOISE_CONTROL, &start, &end);
    rule->start_minute = times == REST_OK ? start : 0;
    rule->end_minute = times == REST_OK ? end : 0;
    return times;
}

static rest_result put_configuration_noiseControl_switchDuration(lua_State *L, sound_rule *rule)
{
    char text[12];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, text, "mode"));
    const std::string_view mode = text;
    rule->reset_seconds = 0;
    if (mode.starts_with("permanent"))
        return REST_OK;
    if (!mode.starts_with("toggleBack"))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "switchDuration.mode",
                                   "no valid switchDuration.mode found");
    if (rule->action >= SWITCH_TOGGLE) {
        rest_log_warning(HERE, "setting switchDuration.mode to 'permanent', because of controlMode == toggle");
        return REST_OK;
    }

    uint32_t minutes;
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &minutes, "toggleBackTime") != REST_OK)
        return luarest_appendError(L, REST_ERR_MISSING, "switchDuration.toggleBackTime",
                                   "when setting switchDuration.mode to toggleBack, toggleBackTime is required");
    if (minutes < 1 || minutes > MINUTES_PER_DAY)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "toggleBackTime",
                                   "switchDuration.toggleBackTime out of range (1 .. 1440)");
    rule->reset_seconds = minutes * 60;
    return REST_OK;
}

static rest_result read_frequency(lua_State *L, const char *key, be<uint16_t> *steps)
{
    float hertz;
    if (luarest_get_float_from_table(L, OPTIONAL, -1, &hertz, key) != REST_OK)
        return REST_OK;
    if (!(hertz >= 0 && hertz <= HIGHEST_FREQUENCY_STEP * HERTZ_PER_STEP))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "customSignal.%s out of range (0.0 .. 4000.0)", key);
    *steps = uint16_t(hertz / HERTZ_PER_STEP);
    return REST_OK;
}

static rest_result read_customSignal(lua_State *L, sound_rule *rule)
{
    if (rule->mode != NOISE_CUSTOM)
        return luarest_appendError(
            L, REST_ERR_FEATURE_MISSING, "customSignal",
            "noiseControl.customSignal can only be set if noiseControl.noiseMode is set to 'customSignal'");

    REST_TRY(read_frequency(L, "lowerFrequencyBound", &rule->lower_frequency));
    REST_TRY(read_frequency(L, "higherFrequencyBound", &rule->upper_frequency));
    if (rule->lower_frequency >= rule->upper_frequency)
        return luarest_appendError(L, REST_ERR_CONFLICT, "customSignal",
                                   "lowerFrequencyBound may not be equal or greater than higherFrequencyBound");

    if (uint32_t duration; luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &duration, "signalDuration") == REST_OK) {
        if (duration < 50 || duration > 1000)
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "signalDuration",
                                       "customSignal.signalDuration out of range (50 .. 1000)");
        rule->signal_duration = duration;
    }
    return read_keyword<7>(L, "customSignal", "switchingMode", SWITCHING_MODES, &rule->on_signal);
}

// The command has no value for "unchanged", so it starts as a copy of what is stored.
rest_result put_configuration_noiseControl(lua_State *L, const device_record *unit)
{
    const micro_record *microphone = microphone_of(unit);
    if (!microphone)
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "noiseControl",
                                   "unit has no microphone for noiseControl");

    sound_rule rule = microphone->rule;
    REST_TRY(read_keyword<14>(L, "noiseControl", "noiseMode", NOISE_MODES, &rule.mode));
    REST_TRY(read_intensity(L, &rule));
    REST_TRY(read_keyword<9>(L, "noiseControl", "controlMode", CONTROL_MODES, &rule.action));
    REST_TRY(with_table(L, -1, "fixedActivePeriod", [&] { return read_fixedActivePeriod(L, &rule); }));
    REST_TRY(
        with_table(L, -1, "switchDuration", [&] { return put_configuration_noiseControl_switchDuration(L, &rule); }));
    REST_TRY(with_table(L, -1, "customSignal", [&] { return read_customSignal(L, &rule); }));
    if (rule.mode == NOISE_CLAP)
        rule.listen_for_clap();
    return report_sent(L, send_command(unit->id, CMD_SOUND_RULE, rule), nullptr, "noiseControl");
}
