// The two rules that count as timers: the countdown, and the temperature control of a group.
#include "okulua/timers.h"
#include "protocol/payloads/rules.h"

rule_payload *new_rule_payload(lua_State *L)
{
    auto *payload = call_alloc<rule_payload>();
    if (!payload)
        raise_error(L, "OkuApply failed: could not alloc enough mem for control payload");
    return payload;
}

void set_countdown_rule(lua_State *L, const control_item *countdown)
{
    set_integer(L, "OnOff", countdown ? countdown->rule.action.get() : NO_RULE);
    set_integer(L, "Seconds", countdown ? countdown->rule.seconds.get() : NO_RULE);
}

void SendSwitchCountdownRule(lua_State *L, uint32_t id, uint32_t action, uint32_t seconds)
{
    if (const simpleonoff_record *group = group_switch_of(id))
        id = group->id;
    else if (!okue_list_get_simpleonoff_by_id(id) && !names_template(id))
        return;

    const device_record *target = okue_list_get_device_by_id(id); // without one, the rule goes out without it
    alignas(uint32_t) const rule_payload payload = countdown_rule(id, seconds, action);
    require_sent(L, send_bytes(target, CMD_SWITCH_RULE, &payload, SWITCH_RULE_LENGTH));
}

void okulua_send_group_temperature_control(lua_State *L, uint32_t group_id, uint8_t enabled, uint32_t sensor_id,
                                           uint8_t heating, int16_t upper_threshold, int16_t lower_threshold)
{
    const device_record *group = require_record(L, okue_list_get_device_by_id, group_id);
    const device_record *sensor = okue_list_get_device_by_id(sensor_id);
    rule_payload *payload = new_rule_payload(L);
    if (!sensor && enabled)
        raise_error(L, "SetGroupTemperatureControl failed: TempSensorId %d", int(sensor_id));

    *payload =
        group_temperature_payload(group_id, {.enabled = enabled,
                                             .heating = heating,
                                             .upper_threshold = upper_threshold,
                                             .lower_threshold = lower_threshold,
                                             .sensor_id = sensor_id,
                                             .sensor_ain = sensor && sensor->present() ? sensor->ain.view() : ""});
    require_sent(L, send_short_command(group, CMD_SWITCH_RULE, *payload));
    call_release(payload);
}
