// Templates and scenarios. Their actions are stored beside the record, by the service.
#pragma once

#include "protocol/fields.h"

#include <span>

constexpr uint32_t FIRST_TEMPLATE_ID = 60000;
constexpr uint32_t LAST_TEMPLATE_ID = 63999;

constexpr bool is_template_id(uint32_t id) { return id >= FIRST_TEMPLATE_ID && id <= LAST_TEMPLATE_ID; }

// The bits of an applyMask: the actions that a template applies.
enum apply_action : uint32_t {
    APPLY_THERMOSTAT_SUMMER = 1u << 1,
    APPLY_THERMOSTAT_TEMPERATURE = 1u << 2,
    APPLY_THERMOSTAT_HOLIDAYS = 1u << 3,
    APPLY_THERMOSTAT_TIMER = 1u << 4,
    APPLY_RELAY_MANUAL = 1u << 5,
    APPLY_RELAY_TIMER = 1u << 6,
    APPLY_LEVEL = 1u << 7,
    APPLY_DIAL_HELPER = 1u << 8,
    APPLY_COLOR = 1u << 9,
    APPLY_SUN_SIMULATION = 1u << 10,
    APPLY_SUB_TEMPLATES = 1u << 11,
    APPLY_MAIN_WIFI = 1u << 12,
    APPLY_GUEST_WIFI = 1u << 13,
    APPLY_TAM_CONTROL = 1u << 14,
    APPLY_HTTP_REQUEST = 1u << 15,
    APPLY_THERMOSTAT_TIMER_CONTROL = 1u << 16,
    APPLY_GROUP_MASTER = 1u << 17,
    APPLY_CUSTOM_NOTIFICATION = 1u << 18,
};

enum : uint8_t { TEMPLATE_AUTO_CREATED = 1, TEMPLATE_OF_PRESET = 2 };

struct template_member {
    be<uint16_t> id;
    uid_text uid; // of a unit, a trigger or, in a scenario, a template
};

struct template_record {
    be<uint16_t> id; // also that of the template's device record
    name_text name;
    uid_text uid;
    uint8_t is_network_template;
    uint8_t is_backup_template;
    uint8_t reserved_104[21];
    uid_text owner_preset;
    uint8_t reserved_145[7];
    be<uint64_t> apply_mask;
    be<uint32_t> unit_mask; // the function classes of the members
    uint8_t flags;
    uint8_t reserved_165[3];
    be<uint32_t> delay;
    text<500> metadata; // JSON
    uint8_t member_count;
    uint8_t reserved_673;
    template_member member_slots[255];

    bool applies(uint32_t any_of_actions) const { return (apply_mask & any_of_actions) != 0; }
    std::span<const template_member> members() const { return {member_slots, member_count}; }
};
PIN_OFFSET(template_record, owner_preset, 125);
PIN_OFFSET(template_record, apply_mask, 152);
PIN_OFFSET(template_record, member_slots, 674);
