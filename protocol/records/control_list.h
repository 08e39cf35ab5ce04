// The control list: per unit, the automatic rules that the service evaluates.
#pragma once

#include "protocol/fields.h"

#include <span>

constexpr size_t CONTROL_LIST_SIZE = 4096;

enum control_item_type : uint32_t { CONTROL_SWITCH_OFF = 1, CONTROL_COUNTDOWN = 2, CONTROL_GROUP_TEMPERATURE = 3 };
enum rule_type : uint32_t { RULE_COUNTDOWN = 3, RULE_OVERLOAD = 4, RULE_STANDBY = 5 };

struct switch_rule {
    be<uint32_t> source;
    be<uint32_t> type;
    be<uint32_t> power;
    be<uint32_t> seconds;
    be<uint32_t> command;
    be<uint32_t> action;
    uint8_t reserved[4];
};

struct group_temperature_rule {
    uint8_t enabled;
    uint8_t heating;
    be<int16_t> upper_threshold; // tenths of a degree
    be<int16_t> lower_threshold;
    uint8_t hysteresis;
    uint8_t reserved;
    be<uint32_t> sensor_id;
    uid_text sensor_ain;
};

struct control_item {
    be<uint32_t> type;
    union {
        switch_rule rule;
        group_temperature_rule group;
    };
};
PIN_OFFSET(control_item, rule.seconds, 16);
PIN_OFFSET(control_item, group.sensor_ain, 16);
PIN_SIZE(control_item, 36);

// The head of one unit's control; item_count control_items follow it.
struct control_record {
    be<uint32_t> in_use;
    be<uint32_t> length; // distance to the next control
    be<uint32_t> id;
    be<uint32_t> item_count;

    // For a control that control_list_record::next() gave. A count beyond its length is cut to what fits.
    std::span<const control_item> items() const
    {
        const size_t room = (length - sizeof *this) / sizeof(control_item);
        return {reinterpret_cast<const control_item *>(this + 1), std::min<size_t>(item_count, room)};
    }
};
PIN_SIZE(control_record, 16);

struct control_list_record {
    uint8_t bytes[CONTROL_LIST_SIZE];

    // Null starts the walk and ends it. It also ends at a control that is shorter than its head or leaves the list.
    const control_record *next(const control_record *previous) const
    {
        const size_t offset = previous ? reinterpret_cast<const uint8_t *>(previous) - bytes + previous->length : 0;
        if (sizeof bytes - offset < sizeof(control_record))
            return nullptr;
        const auto *control = reinterpret_cast<const control_record *>(bytes + offset);
        return control->length >= sizeof *control && control->length <= sizeof bytes - offset ? control : nullptr;
    }
};
