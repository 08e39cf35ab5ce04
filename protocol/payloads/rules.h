// The command that sets one item of a unit's control.
#pragma once

#include "protocol/commands.h"
#include "protocol/records/control_list.h"

// CMD_SWITCH_RULE. The REST interface pads it to a command_payload; the command interface sends a
// switch rule as its first SWITCH_RULE_LENGTH bytes, and a group temperature rule whole.
struct rule_payload {
    be<uint32_t> id;
    be<uint32_t> item_count = 1;
    control_item item;
};
PIN_SIZE(rule_payload, 44);
constexpr size_t SWITCH_RULE_LENGTH = 36;

enum rule_source : uint32_t { RULE_SOURCE_TIME = 1, RULE_SOURCE_POWER = 20 };

// Switches off below (standby) or above (overload) a power. A power or duration of 0 ends the rule.
inline rule_payload switch_off_rule(uint32_t id, rule_type type, uint32_t power, uint32_t seconds)
{
    const switch_rule rule{
        .source = RULE_SOURCE_POWER, .type = type, .power = power, .seconds = seconds, .command = CMD_SWITCH_ON_OFF};
    return {.id = id, .item = {.type = CONTROL_SWITCH_OFF, .rule = rule}};
}

// A duration of 0 ends the countdown.
inline rule_payload countdown_rule(uint32_t id, uint32_t seconds, uint32_t action)
{
    const switch_rule rule{.source = RULE_SOURCE_TIME,
                           .type = RULE_COUNTDOWN,
                           .seconds = seconds,
                           .command = CMD_SWITCH_ON_OFF,
                           .action = action};
    return {.id = id, .item = {.type = CONTROL_COUNTDOWN, .rule = rule}};
}

inline rule_payload group_temperature_payload(uint32_t id, group_temperature_rule rule)
{
    constexpr uint8_t HYSTERESIS = 10;
    rule.hysteresis = HYSTERESIS;
    return {.id = id, .item = {.type = CONTROL_GROUP_TEMPERATURE, .group = rule}};
}
