// Units that act: switches, lamps, blinds, and the microphone that switches a socket.
#pragma once

#include "protocol/fields.h"
#include "protocol/records/timer.h"

enum switch_state : uint8_t { SWITCH_OFF = 0, SWITCH_ON = 1, SWITCH_OVERCURRENT = 2, SWITCH_RELAY_STUCK = 3 };
constexpr uint32_t SWITCH_TOGGLE = 2; // in commands and rules, where there is no overcurrent
enum power_on_mode : uint32_t { POWER_ON_OFF = 0, POWER_ON_ON = 1, POWER_ON_LAST_STATE = 2 };
enum lock_bits : uint32_t { LOCKED_API = 3, LOCKED_LOCAL = 4 };

struct simpleonoff_record {
    be<uint16_t> id;
    uint8_t state;
    uint8_t reserved_3;
    be<uint32_t> lock;
    be<uint32_t> power_on_mode;
    timer_mode_table timers;
};
PIN_SIZE(simpleonoff_record, 48);

enum led_state : uint32_t { LED_ON = 2, LED_OFF = 3 };

struct switch_record {
    be<uint16_t> id;
    uint8_t reserved_2[2];
    be<uint32_t> led_state;
};
PIN_SIZE(switch_record, 8);

constexpr uint16_t LEVEL_UNKNOWN = 65535;

struct level_control_record {
    be<uint16_t> id;
    be<uint16_t> level;
    be<uint16_t> percent;
    be<uint16_t> power_on_percent;
};
PIN_SIZE(level_control_record, 8);

enum color_mode : uint32_t { COLOR_MODE_HS = 0, COLOR_MODE_TEMPERATURE = 2, COLOR_MODE_NONE = 65535 };

struct color_state {
    be<uint32_t> mode;
    be<uint16_t> unmapped_hue; // in COLOR_MODE_TEMPERATURE, the colour temperature
    be<uint16_t> hue;
    uint8_t unmapped_saturation;
    uint8_t saturation;
    uint8_t reserved[2];

    uint16_t temperature() const { return unmapped_hue; }
};

struct color_control_record {
    be<uint16_t> id;
    uint8_t full_color;
    uint8_t reserved_3;
    color_state current;
    color_state power_on;
    be<uint32_t> supported_modes; // bit n: color_mode n
};
PIN_OFFSET(color_control_record, power_on, 16);
PIN_SIZE(color_control_record, 32);

enum : uint8_t { END_POSITION_OPEN = 1, END_POSITION_CLOSED = 2, END_POSITIONS_BOTH = 3 };
enum : uint16_t { BLIND_CLOSING = 1, BLIND_OPENING = 3, BLIND_MOTION_BITS = 3 };
constexpr uint8_t BLIND_FEATURE_MISSING = 255;

struct blind_record {
    be<uint16_t> id;
    uint8_t state;
    uint8_t end_positions_set;
    uint8_t last_direction;
    uint8_t supported_end_position_configuration_modes;
    uint8_t motor_direction;
    uint8_t fly_guard_installed;
    uint8_t freeze_protect;
    uint8_t reserved_9[3];
    be<uint32_t> out_of_range_behavior;
    be<uint32_t> rain_behavior;
    be<uint32_t> cycle_count;
    be<uint16_t> openclose_status;
    uint8_t current_sense;
    uint8_t slat_run_time; // tenths of a second
    uint8_t lamellar_mode;
    uint8_t reserved_29;
    timer_mode_table timers;
    uint8_t reserved_66[2];
};
PIN_OFFSET(blind_record, timers, 30);
PIN_SIZE(blind_record, 68);

constexpr uint8_t DATE_NONE = 255;

struct short_date {
    uint8_t year; // since 2000
    uint8_t month;
    uint8_t day;
};

enum noise_mode : uint32_t { NOISE_CUSTOM = 0, NOISE_CLAP = 1, NOISE_DISABLED = 255 };

constexpr uint32_t MAX_NOISE_INTENSITY = 9;
constexpr uint16_t LOWEST_FREQUENCY_STEP = 2;
constexpr uint16_t HIGHEST_FREQUENCY_STEP = 64;

// Also the payload of CMD_SOUND_RULE.
struct sound_rule {
    be<uint32_t> mode;
    be<uint32_t> action;
    be<uint32_t> signal_duration;
    be<uint32_t> reset_seconds;   // 0: permanent
    be<uint16_t> lower_frequency; // steps of 62.5 Hz
    be<uint16_t> upper_frequency;
    be<uint16_t> start_minute;
    be<uint16_t> end_minute;
    uint8_t on_signal; // 0: switches on silence
    uint8_t intensity;
    uint8_t time_enabled;
    short_date start_date;
    short_date end_date;
    uint8_t reserved[3];

    // A clap is a signal of the whole band.
    void listen_for_clap()
    {
        mode = NOISE_CLAP;
        signal_duration = 1000;
        lower_frequency = LOWEST_FREQUENCY_STEP;
        upper_frequency = HIGHEST_FREQUENCY_STEP;
        on_signal = 1;
    }
};

struct micro_record {
    be<uint16_t> id;
    uint8_t reserved_2[2];
    sound_rule rule;
};
PIN_OFFSET(micro_record, rule.start_date, 31);
PIN_SIZE(micro_record, 40);
