// Triggers: rules that apply a template when events occur.
#pragma once

#include "protocol/fields.h"

constexpr size_t MAX_TRIGGER_EVENTS = 5;

// Also the form of the notify events, whose source is empty.
struct threshold_event {
    uid_text source_device_identifier;
    be<uint16_t> change_direction_bitmask;
    uint8_t reserved[2];
    be<uint32_t> threshold;
};

struct time_event {
    uint8_t weekday; // bit 0 is Sunday
    uint8_t reserved[3];
    be<uint32_t> trigger_time_type;
    be<int16_t> offset_time; // minutes, of the day or from the sun event
};

struct telephony_event {
    text<32> remote_number_filter;
    text<64> local_number_filter;
};

struct trigger_event {
    be<uint32_t> type;
    union {
        telephony_event telephony; // the largest form comes first, so that {} zeroes all of them
        threshold_event threshold;
        time_event time;
    };
};
PIN_OFFSET(trigger_event, threshold.threshold, 28);
PIN_OFFSET(trigger_event, time.offset_time, 12);
PIN_SIZE(trigger_event, 100);

struct trigger_condition {
    be<uint32_t> type;
    threshold_event threshold;
    uint8_t reserved[4];
};
PIN_SIZE(trigger_condition, 36);

enum trigger_logic : uint32_t { TRIGGER_AND = 0, TRIGGER_OR = 1 };
constexpr uint8_t TRIGGER_KIND_PRESET = 3;

struct trigger_record {
    uint8_t is_local;
    uint8_t enabled;
    uid_text ident;
    name_text name;
    uid_text target_template;
    uint8_t reserved_122[2];
    be<uint32_t> cooldown;
    be<uint32_t> hysteresis;
    uint8_t reserved_132[8];
    be<uint32_t> event_count;
    std::array<trigger_event, MAX_TRIGGER_EVENTS> events;
    be<uint32_t> condition_count;
    std::array<trigger_condition, MAX_TRIGGER_EVENTS> conditions;
    be<uint32_t> logic_operator;
    uint8_t kind;
    uid_text owner_preset;
    uuid_bytes refresh_uuid; // of the last create or edit that the service applied
    uint8_t reserved_869[3];
};
PIN_OFFSET(trigger_record, events, 144);
PIN_OFFSET(trigger_record, logic_operator, 828);
PIN_SIZE(trigger_record, 872);
