// Commands for thermostats, their groups and their templates. A default value changes nothing.
#pragma once

#include "protocol/records/thermostat.h"

constexpr int8_t HALF_DEGREES_UNSET = INT8_MIN; // as an offset or a shift

// CMD_THERMOSTAT_TEMPERATURES
struct temperatures_payload {
    uint8_t set_point = TEMPERATURE_UNSET; // may also be TEMPERATURE_REDUCED or TEMPERATURE_COMFORT
    uint8_t reduced = TEMPERATURE_UNSET;
    uint8_t comfort = TEMPERATURE_UNSET;
    int8_t offset = HALF_DEGREES_UNSET;
    uint8_t further_setting = 255; // we never change it
    uint8_t reserved[3];
    be<uint32_t> set_point_time; // 0 unless the set point changes
    int8_t shift;                // half degrees; moves the set point when none is given
};
PIN_OFFSET(temperatures_payload, set_point_time, 8);
PIN_SIZE(temperatures_payload, 13);

// CMD_THERMOSTAT_SPECIAL_MODE
struct special_mode_payload {
    be<uint32_t> mode;
    be<uint32_t> time; // the duration in seconds or the end, as the mode says; 0 with SPECIAL_MODE_NONE
    be<uint32_t> sent_at;
    uint8_t temperature = TEMPERATURE_UNSET; // of an override
};
PIN_SIZE(special_mode_payload, 13);

constexpr uint8_t WINDOW_OPEN_UNCHANGED = 128;

// CMD_THERMOSTAT_WINDOW_OPEN
struct window_open_payload {
    uint8_t sensitivity = WINDOW_OPEN_UNCHANGED;
    uint8_t minutes = WINDOW_OPEN_UNCHANGED;
};

enum window_sensor_operation : uint32_t { WINDOW_SENSOR_ADD = 1, WINDOW_SENSOR_REMOVE = 2 };

// CMD_THERMOSTAT_WINDOW_SENSOR, at its own length
struct window_sensor_payload {
    be<window_sensor_operation> operation;
    uid_text sensor; // empty: all of them
};
PIN_SIZE(window_sensor_payload, 24);

// CMD_EXTERNAL_SENSOR
struct external_sensor_payload {
    uid_text sensor; // empty: the thermostat's own
};

// CMD_TEMPERATURE_RANGE_LOCK
struct range_lock_payload {
    uint8_t enabled;
    uint8_t minimum;
    uint8_t maximum;
};

// CMD_TEMPERATURE_STEPS
struct temperature_steps_payload {
    std::array<uint8_t, 5> steps;
};

// CMD_ADAPTIVE_HEATING
struct adaptive_heating_payload {
    uint8_t enabled;
};

enum installation_step : uint32_t { INSTALL_MOUNTING_POSITION = 1, INSTALL_ADAPT = 2 };

// CMD_THERMOSTAT_INSTALL
struct installation_payload {
    be<installation_step> step;
};

// CMD_THERMOSTAT_PERIODS, as a payload or a socket message. Each entry replaces the period with its index.
struct periods_payload {
    be<uint32_t> count;
    period_block entries;

    void add(const thermostat_period &period)
    {
        entries[count] = period;
        count = count + 1;
    }

    // For the forms that end after their last entry.
    static constexpr size_t length_with(size_t periods) { return sizeof count + periods * sizeof(thermostat_period); }
};
PIN_SIZE(periods_payload, 84);
