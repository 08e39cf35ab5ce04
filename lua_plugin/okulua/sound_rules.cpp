// Commands for the microphone that switches a socket.
#include "core/timers.h"
#include "okulua/command.h"

constexpr uint32_t MAX_ACTION = 3; // taken, and sent as "off"

// The fields of the time table, as wide as the caller gave them.
struct given_date {
    uint32_t day, month, year;

    bool valid() const { return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 16 && year <= 100; }
    short_date narrowed() const { return {uint8_t(year), uint8_t(month), uint8_t(day)}; }
};

struct active_time {
    uint32_t enabled, start_minute, end_minute;
    given_date start, end;
};

// Arguments 2 to 4, which both kinds of rule have.
struct reaction {
    uint32_t action, intensity, reset_seconds;
};

static reaction read_reaction(lua_State *L)
{
    return {uint32_t(check_integer(L, 2)), uint32_t(check_integer(L, 3)), uint32_t(check_integer(L, 4))};
}

static active_time read_active_time(lua_State *L, int index)
{
    luaL_checktype(L, index, LUA_TTABLE);
    const auto field = [&](const char *key) {
        uint32_t value = 0;
        help_get_integer_from_table(L, true, index, &value, key);
        return value;
    };
    return {.enabled = field("timeenabled"),
            .start_minute = field("startminuteday"),
            .end_minute = field("endminuteday"),
            .start = {field("startday"), field("startmonth"), field("startyear")},
            .end = {field("endday"), field("endmonth"), field("endyear")}};
}

static sound_rule rule_with(lua_State *L, const reaction &given)
{
    if (given.action > MAX_ACTION)
        raise_error(L, "ungueltige action %d", int(given.action));
    if (given.intensity > MAX_NOISE_INTENSITY)
        raise_error(L, "ungueltige intensity %d", int(given.intensity));
    return {.action = given.action > SWITCH_TOGGLE ? uint32_t(SWITCH_OFF) : given.action,
            .reset_seconds = given.action == SWITCH_TOGGLE ? 0 : given.reset_seconds,
            .intensity = uint8_t(given.intensity)};
}

static void set_active_time(lua_State *L, const active_time &time, sound_rule *rule)
{
    if (time.enabled && (time.start_minute > MINUTES_PER_DAY || time.end_minute > MINUTES_PER_DAY ||
                         !time.start.valid() || !time.end.valid()))
        raise_error(L, "ungueltige start-/end-Zeiten");
    rule->time_enabled = time.enabled != 0;
    rule->start_minute = time.start_minute;
    rule->end_minute = time.end_minute;
    rule->start_date = time.start.narrowed();
    rule->end_date = time.end.narrowed();
}

static uint16_t frequency_step(lua_State *L, int32_t step, const char *name)
{
    if (step < LOWEST_FREQUENCY_STEP || step > HIGHEST_FREQUENCY_STEP)
        raise_error(L, "ungueltige %s %d", name, step);
    return step;
}

static int send_sound_rule(lua_State *L, uint32_t id, const sound_rule &rule)
{
    require_record(L, okue_list_get_micro_by_id, id);
    require_record(L, okue_list_get_switch_by_id, id);
    require_sent(L, send_command(require_record(L, okue_list_get_device_by_id, id), CMD_SOUND_RULE, rule));
    return 0;
}

int pSetSwitchSoundRuleFree(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const reaction given = read_reaction(L);
    const bool on_signal = check_integer(L, 5) != 0;
    const int32_t duration = check_integer(L, 6);
    const int32_t lower = check_integer(L, 7);
    const int32_t upper = check_integer(L, 8);
    const active_time time = read_active_time(L, 9);

    sound_rule rule = rule_with(L, given);
    if (duration == 0)
        raise_error(L, "ungueltige signal_duration %d", duration);
    rule.mode = NOISE_CUSTOM;
    rule.on_signal = on_signal;
    rule.signal_duration = duration;
    rule.lower_frequency = frequency_step(L, lower, "lower_freq_bound");
    rule.upper_frequency = frequency_step(L, upper, "higher_freq_bound");
    set_active_time(L, time, &rule);
    return send_sound_rule(L, id, rule);
}

int pSetSwitchSoundRuleClapping(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const reaction given = read_reaction(L);
    const active_time time = read_active_time(L, 5);

    sound_rule rule = rule_with(L, given);
    rule.listen_for_clap();
    set_active_time(L, time, &rule);
    return send_sound_rule(L, id, rule);
}

int pSetSwitchSoundRuleOff(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    sound_rule rule = require_record(L, okue_list_get_micro_by_id, id)->rule;
    rule.mode = NOISE_DISABLED;
    rule.time_enabled = false;
    std::fill(std::begin(rule.reserved), std::end(rule.reserved), 0);
    return send_sound_rule(L, id, rule);
}
