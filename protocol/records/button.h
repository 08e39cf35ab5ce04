// Alerts, buttons and wall displays: the units that act on other units.
#pragma once

#include "protocol/fields.h"
#include "protocol/records/switching.h"

#include <span>

constexpr size_t MAX_ACTION_DESTINATIONS = 50;

// What switchMode, switchToState and switchActionTimeout hold until the unit is configured.
constexpr uint32_t ACTION_SETTING_UNSET = 255;

// A switchMode: when the unit may act.
enum active_period_mode : uint32_t { ACTIVE_NEVER, ACTIVE_ALWAYS, ACTIVE_FIXED, ACTIVE_ASTRONOMIC };

// A switchAction: how long the destinations stay switched.
enum switch_duration : uint32_t { DURATION_PERMANENT, DURATION_SENSOR, DURATION_TOGGLE_BACK };

// What the value of a sun time counts: nothing, the minute of the day, or the minutes from the sun event.
enum sun_relation : uint32_t { RELATIVE_TO_NOTHING, RELATIVE_TO_MIDNIGHT, RELATIVE_TO_SUN, RELATIVE_TO_NEXT_EVENT };

// The fields with which both the stored configuration and its payload begin.
struct switch_action_settings {
    be<uint32_t> switchMode;
    be<uint16_t> startminuteday;
    be<uint16_t> endminuteday;
    uint8_t startyear;
    uint8_t startmonth;
    uint8_t startday;
    uint8_t endyear;
    be<uint32_t> switchToState;
    be<uint32_t> switchAction;
    be<uint32_t> switchActionTimeout;
};

struct switch_action_sun_times {
    be<uint32_t> sunupbeginrelativeto;
    be<uint32_t> sunupendrelativeto;
    be<uint32_t> sundownbeginrelativeto;
    be<uint32_t> sundownendrelativeto;
    be<int16_t> sunupbeginvalue;
    be<int16_t> sunupendvalue;
    be<int16_t> sundownbeginvalue;
    be<int16_t> sundownendvalue;
};

struct switch_action_config {
    switch_action_settings settings;
    be<uint16_t> childrenids[MAX_ACTION_DESTINATIONS]; // 0: empty
    uint8_t endmonth;
    uint8_t endday;
    uint8_t reserved_126[2];
    switch_action_sun_times sun;
    uint8_t childrenCount;
    uint8_t reserved_153[3];

    std::span<const be<uint16_t>> destination_ids() const
    {
        return {childrenids, std::min<size_t>(childrenCount, MAX_ACTION_DESTINATIONS)};
    }
};
PIN_OFFSET(switch_action_config, sun, 128);
PIN_SIZE(switch_action_config, 156);

// Alerts and buttons are kept in separate lists of the same layout.
struct action_unit_record {
    be<uint16_t> id;
    uint8_t reserved_2[2];
    be<uint32_t> state;
    be<uint64_t> last_event_time; // 0: never
    switch_action_config config;
};
struct alert_record : action_unit_record {};
struct button_record : action_unit_record {};
PIN_SIZE(alert_record, 172);

// A button device, with or without a screen.
struct zelbutton_record {
    be<uint16_t> id;
    uint8_t has_sub_buttons;
    uint8_t reserved_3;
    be<uint16_t> sub_button_ids[10]; // 0: empty; the last is the long press
    uint8_t reserved_24[80];
    uint8_t default_screen;
    uint8_t temperature_chart;
    uint8_t reserved_106[2];
};
PIN_OFFSET(zelbutton_record, default_screen, 104);
PIN_SIZE(zelbutton_record, 108);

struct buttonwidgets_record {
    be<uint16_t> id;
    uint8_t screen;
    uint8_t reserved_3;
    be<uint32_t> mode;
    be<uint32_t> position;
    text<30> name;
    uint8_t item_count;
    uint8_t reserved_43;
    be<uint16_t> items[50]; // device ids or numbers, by mode
    uint8_t uid_count;
    uid_text uids[20];
    uint8_t reserved_545;
    be<uint16_t> toggle_back_time;
};
PIN_OFFSET(buttonwidgets_record, uid_count, 144);
PIN_SIZE(buttonwidgets_record, 548);
