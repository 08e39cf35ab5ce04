// The rules by which a socket switches itself: on standby, on overload, and after a countdown.
#include "core/control_list.h"
#include "core/firmware.h"
#include "okulua/command.h"
#include "okulua/timers.h"
#include "protocol/payloads/rules.h"

static int get_switch_off_rule(lua_State *L, rule_type type)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!client_initialised() || !okue_list_get_switch_by_id(id))
        return 0;
    const control_item *item = control_item_of(id, CONTROL_SWITCH_OFF);
    const bool is_set = item && item->rule.type == type;

    lua_newtable(L);
    set_integer(L, "ID", id);
    if (type == RULE_OVERLOAD)
        set_number(L, "hasSwitchOverloadSupport",
                   socket_has_overload_rule(okue_list_get_device_by_id(id), COMMAND_READING));
    set_integer(L, "Power", is_set ? item->rule.power.get() : NO_RULE);
    set_integer(L, "Seconds", is_set ? item->rule.seconds.get() : NO_RULE);
    return 1;
}

static int set_switch_off_rule(lua_State *L, rule_type type)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int32_t power = check_integer(L, 2);
    const int32_t seconds = check_integer(L, 3);
    if (seconds != 0 && (seconds < 20 || seconds > 21600 || seconds % 10 != 0))
        raise_error(L, "ungueltiger seconds value %d", seconds);
    if (power != 0 && (power < 10 || power > 500000))
        raise_error(L, "ungueltiger power value %d", power);
    require_record(L, okue_list_get_switch_by_id, id);
    const device_record *device = require_record(L, okue_list_get_device_by_id, id);
    if (type == RULE_OVERLOAD && !socket_has_overload_rule(device, COMMAND_READING))
        raise_error(L, "switch overload not supported");

    rule_payload *payload = new_rule_payload(L);
    *payload = switch_off_rule(id, type, power, seconds);
    require_sent(L, send_bytes(device, CMD_SWITCH_RULE, payload, SWITCH_RULE_LENGTH));
    return 0;
}

int pGetSwitchStandbyOffRule(lua_State *L) { return get_switch_off_rule(L, RULE_STANDBY); }
int pGetSwitchOverloadOffRule(lua_State *L) { return get_switch_off_rule(L, RULE_OVERLOAD); }
int pSetSwitchStandbyOffRule(lua_State *L) { return set_switch_off_rule(L, RULE_STANDBY); }
int pSetSwitchOverloadOffRule(lua_State *L) { return set_switch_off_rule(L, RULE_OVERLOAD); }

int pGetSwitchCountdownRule(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!client_initialised() || !okue_list_get_simpleonoff_by_id(id))
        return 0;

    lua_newtable(L);
    set_integer(L, "ID", id);
    set_countdown_rule(L, control_item_of(id, CONTROL_COUNTDOWN));
    return 1;
}

int pSetSwitchCountdownRule(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int32_t action = check_integer(L, 2);
    const int32_t seconds = check_integer(L, 3);

    if (names_template(id) || okue_list_get_simpleonoff_by_id(id))
        SendSwitchCountdownRule(L, id, action, seconds);
    else if (!okue_list_get_blind_by_id(id))
        raise_invalid_device(L, id);
    return 0;
}
