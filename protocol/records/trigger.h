// Triggers: rules that apply a template when events occur.
#pragma once

#include "protocol/fields.h"

#include <span>

constexpr size_t MAX_TRIGGER_EVENTS = 5;

enum trigger_type : uint32_t {
    EVENT_TEMPERATURE,
    EVENT_POWER,
    EVENT_HUMIDITY,
    EVENT_ON_OFF,
    EVENT_ALERT, // also of a button, and of ALL_WINDOWS
    EVENT_LEVEL,
    EVENT_TIME,
    EVENT_SET_POINT,
    EVENT_BOOST,
    EVENT_WINDOW_OPEN,
    EVENT_ALL_CALLS_ENDED,
    EVENT_INCOMING_CALL,
    EVENT_MISSED_CALL,
    EVENT_CALL_ON_TAM,
    EVENT_OUTGOING_CALL,
    EVENT_CALL_ENDED,
    EVENT_NEW_FAX,
    EVENT_GEOFENCE,
    EVENT_ILLUMINANCE,
    EVENT_NO_INTERNET,
    EVENT_NO_TELEPHONY,
    EVENT_LTE_FALLBACK,
    EVENT_SMART_HOME_WARNING,
};

constexpr bool is_telephony_type(uint32_t type) { return type >= EVENT_ALL_CALLS_ENDED && type <= EVENT_NEW_FAX; }

enum change_direction : uint16_t { CHANGE_GREATER = 1, CHANGE_LESS = 2, CHANGE_EQUAL = 4, CHANGE_ANY = 7 };
enum time_kind : uint32_t { TIME_DAILY, TIME_SUNRISE, TIME_SUNSET };

// A source that stands for all window contacts together, and the thresholds that it takes.
constexpr char ALL_WINDOWS[] = "magicdev_window";
enum open_windows : uint32_t { NO_WINDOW_OPEN, SOME_WINDOWS_OPEN, ALL_WINDOWS_OPEN };

constexpr char SUPPRESSED_NUMBER[] = "SUPPRESSED"; // as a remote number filter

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

    std::span<const trigger_event> used_events() const
    {
        return {events.data(), std::min<size_t>(event_count, events.size())};
    }
};
PIN_OFFSET(trigger_record, events, 144);
PIN_OFFSET(trigger_record, logic_operator, 828);
PIN_SIZE(trigger_record, 872);
