// The command that creates, changes and deletes triggers.
#pragma once

#include "protocol/records/trigger.h"

// Carries one trigger in a fixed 864-byte layout: the operation word selects what happens to the
// trigger, and the events and conditions sit in arrays of constant size, each with its own count.
enum trigger_operation : uint32_t { TRIGGER_CREATE, TRIGGER_EDIT, TRIGGER_DELETE, TRIGGER_SET_ENABLED, TRIGGER_RENAME };

// CMD_TRIGGER, to NO_DEVICE
struct trigger_payload {
    be<uint32_t> operation;
    uid_text ident;
    // The members share their first byte, so setting `enabled` overwrites the start of `name`.
    union {
        name_text name;
        uint8_t enabled; // for TRIGGER_SET_ENABLED
    };
    be<uint32_t> event_count;
    std::array<trigger_event, MAX_TRIGGER_EVENTS> events;
    be<uint32_t> condition_count;
    std::array<trigger_condition, MAX_TRIGGER_EVENTS> conditions;
    uid_text target_template;
    be<uint32_t> cooldown;
    be<uint32_t> hysteresis;
    be<uint32_t> logic_operator;
    uint8_t kind;
    uid_text owner_preset;
    uuid_bytes refresh_uuid;
    uint8_t reserved[3];
};
PIN_OFFSET(trigger_payload, target_template, 792);
PIN_SIZE(trigger_payload, 864);
