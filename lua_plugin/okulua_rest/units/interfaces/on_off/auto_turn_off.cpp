// A socket's one switch-off rule, under two keys: "standbyAutoTurnOff" knows only its standby type.
#include "core/control_list.h"
#include "okulua_rest/units/interfaces/on_off/settings.h"
#include "protocol/payloads/rules.h"

constexpr uint32_t MIN_POWER = 10;
constexpr uint32_t MAX_POWER = 368000;
constexpr uint32_t MIN_SECONDS = 20;
constexpr uint32_t SECONDS_STEP = 10;

static constexpr named<rule_type> RULE_TYPES[] = {{"standby", RULE_STANDBY}, {"overload", RULE_OVERLOAD}};

static bool is_on(const switch_rule &rule) { return rule.power != 0 && rule.seconds != 0; }

static void set_limits(lua_State *L, const switch_rule &rule, bool enabled)
{
    set_bool(L, "enabled", enabled);
    if (enabled) {
        set_integer(L, "powerThreshold", rule.power);
        set_integer(L, "duration", rule.seconds);
    }
}

void get_configuration_standbyAutoTurnOff(lua_State *L, const device_record *unit)
{
    if (const control_item *item = control_item_of(unit->id, CONTROL_SWITCH_OFF))
        set_table(L, "standbyAutoTurnOff",
                  [&] { set_limits(L, item->rule, is_on(item->rule) && item->rule.type == RULE_STANDBY); });
}

void get_configuration_autoTurnOff(lua_State *L, const device_record *unit)
{
    const control_item *item = control_item_of(unit->id, CONTROL_SWITCH_OFF);
    if (!item)
        return;
    set_table(L, "autoTurnOff", [&] {
        set_limits(L, item->rule, is_on(item->rule));
        set_text(L, "type", item->rule.type == RULE_OVERLOAD ? "overload" : "standby");
        set_list(L, "availableTypes", [&] {
            append_text(L, "standby");
            if (REST_plugsocket_has_overloadAutoTurnOff(unit))
                append_text(L, "overload");
        });
    });
}

static rest_result fetch_rule(lua_State *L, const device_record *unit, const char *key, switch_rule *rule)
{
    const control_record *control = zel_home__controlList_getById(global_data.control_list, unit->id);
    if (!control)
        return luarest_appendError(
            L, REST_ERR_NOT_AVAILABLE, key,
            "no %s found (control) (this is the case after reboots for plugsockets, that were never connected)", key);
    const control_item *item = zel_home__controlList_searchItemInControl_byType(control, CONTROL_SWITCH_OFF);
    if (!item)
        return luarest_appendError(L, REST_ERR_NOT_AVAILABLE, key,
                                   "no valid %s found (controlItem) (this is the case after reboots for plugsocket, "
                                   "that were never connected)",
                                   key);
    *rule = item->rule;
    return REST_OK;
}

static rest_result read_limits(lua_State *L, const char *key, switch_rule *rule)
{
    if (uint32_t power; luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &power, "powerThreshold") == REST_OK) {
        if (power < MIN_POWER || power > MAX_POWER)
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "powerThreshold",
                                       "%s.powerThreshold out of range (10 .. 368000)", key);
        rule->power = power;
    }
    // There is no upper limit to catch the pattern of a negative duration: it is below the minimum.
    uint32_t seconds;
    bool negative = false;
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &seconds, &negative, "duration") == REST_OK) {
        if (negative || seconds < MIN_SECONDS)
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "duration",
                                       "%s.duration must be bigger than 20 (seconds))", key);
        if (seconds % SECONDS_STEP != 0)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "duration",
                                       "%s.duration must be divisable by 10 (seconds)", key);
        rule->seconds = seconds;
    }
    return REST_OK;
}

static rest_result read_type(lua_State *L, const device_record *unit, switch_rule *rule)
{
    char name[16];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, "type") != REST_OK)
        return REST_OK;
    const auto type = value_of_prefix(RULE_TYPES, name);
    if (!type)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "autoTurnOff.type",
                                   "'%s' is not a valid autoTurnoff type", name);
    if (type == RULE_OVERLOAD && !REST_plugsocket_has_overloadAutoTurnOff(unit))
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "autoTurnOff.type",
                                   "plugsocket '%s' does not support overload detection (yet)", unit->ain.terminated());
    rule->type = *type;
    return REST_OK;
}

enum type_choice { ALWAYS_STANDBY, TYPE_OF_REQUEST };

static rest_result put_rule(lua_State *L, const device_record *unit, const char *key, type_choice choice)
{
    if (!okue_list_get_switch_by_id(unit->id))
        return REST_OK;

    switch_rule rule{};
    bool enabled;
    REST_TRY(fetch_rule(L, unit, key, &rule));
    REST_TRY(luarest_get_bool_from_table(L, REQUIRED, -1, &enabled, "enabled"));
    REST_TRY(read_limits(L, key, &rule));
    if (choice == TYPE_OF_REQUEST)
        REST_TRY(read_type(L, unit, &rule));
    else
        rule.type = RULE_STANDBY;

    if (!enabled)
        rule = {.type = RULE_STANDBY};
    else if (!is_on(rule))
        return luarest_appendError(L, REST_ERR_MISSING, key,
                                   "when enabling the %s powerThreshold and duration need to be set", key);

    const rule_payload payload = switch_off_rule(unit->id, rule_type(rule.type.get()), rule.power, rule.seconds);
    if (!send_command(unit, CMD_SWITCH_RULE, payload))
        return luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "send onOff.%s payload failed", key);
    return REST_OK;
}

rest_result put_configuration_standbyAutoTurnOff(lua_State *L, const device_record *unit)
{
    return put_rule(L, unit, "standbyAutoTurnOff", ALWAYS_STANDBY);
}

rest_result put_configuration_autoTurnOff(lua_State *L, const device_record *unit)
{
    return put_rule(L, unit, "autoTurnOff", TYPE_OF_REQUEST);
}
