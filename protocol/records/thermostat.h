// Radiator thermostats.
#pragma once

#include "protocol/fields.h"
#include "protocol/records/timer.h"

// A temperature byte counts half degrees from 8 to 28 °C; the top values have a meaning of their own.
enum : uint8_t {
    TEMPERATURE_LOWEST = 16,
    TEMPERATURE_HIGHEST = 56,
    TEMPERATURE_REDUCED = 251,
    TEMPERATURE_COMFORT = 252,
    TEMPERATURE_OFF = 253,
    TEMPERATURE_ON = 254,
    TEMPERATURE_UNSET = 255, // in a command: unchanged
};

constexpr bool is_celsius(uint8_t temperature)
{
    return temperature >= TEMPERATURE_LOWEST && temperature <= TEMPERATURE_HIGHEST;
}

// Orders temperature bytes from cold to warm: off, the temperatures, on.
constexpr int temperature_rank(uint8_t temperature) { return temperature == TEMPERATURE_OFF ? -1 : temperature; }

constexpr uint8_t PERIOD_UNSET = 128; // as a year: every year

struct period_moment {
    uint8_t hour;
    uint8_t day;
    uint8_t month;
    uint8_t year; // since 2000

    bool operator==(const period_moment &) const = default;
};

struct thermostat_period {
    be<uint32_t> index; // 0 the summer period, 1 to 4 the holidays
    period_moment start;
    period_moment end;
    uint8_t temperature;
    uint8_t reserved[3];

    bool is_set() const { return temperature != TEMPERATURE_UNSET && start.day != PERIOD_UNSET; }
};
PIN_SIZE(thermostat_period, 16);

constexpr thermostat_period unset_period(uint32_t index)
{
    constexpr period_moment never{PERIOD_UNSET, PERIOD_UNSET, PERIOD_UNSET, PERIOD_UNSET};
    return {.index = index, .start = never, .end = never, .temperature = TEMPERATURE_UNSET};
}

constexpr size_t SUMMER_PERIOD = 0;
constexpr uint32_t FIRST_HOLIDAY = 1;
constexpr size_t HOLIDAY_PERIODS = 4;
using period_block = std::array<thermostat_period, 1 + HOLIDAY_PERIODS>;

enum : uint8_t { HKR_WINDOW_OPEN = 1 << 4, HKR_ADAPTIVE_HEATING_RUNNING = 1 << 6 };
constexpr uint32_t HKR_INSTALLATION_UNSUPPORTED = 255;

enum valve_state : uint8_t {
    VALVE_OK,
    VALVE_NOT_ADAPTED,
    VALVE_SHORT_STROKE,
    VALVE_NO_MOTION,
    VALVE_INSTALL_RUNNING,
    VALVE_INSTALL, // waits to be adapted
    VALVE_ADAPTING,
};

enum : uint8_t { SENSITIVITY_HIGH = 4, SENSITIVITY_MEDIUM = 8, SENSITIVITY_LOW = 12 };

// A special mode is asked for either for a duration or until a time.
enum special_mode : uint32_t {
    BOOST_FOR,
    BOOST_UNTIL,
    WINDOW_OPEN_FOR,
    WINDOW_OPEN_UNTIL,
    OVERRIDE_FOR,
    OVERRIDE_UNTIL,
    SPECIAL_MODE_NONE = 255,
};

struct hkr_record {
    be<uint16_t> id;
    uint8_t set_point;
    uint8_t comfort;
    uint8_t reduced;
    int8_t offset; // half degrees
    uint8_t measured;
    uint8_t flags;
    uint8_t reserved_8;
    uint8_t valve_state;
    uint8_t window_open_sensitivity;
    uint8_t window_open_minutes;
    be<uint32_t> set_point_time;
    uint8_t adaptive_heating;
    uint8_t reserved_17;
    timer_slot weekly;
    uint8_t reserved_22[2];
    be<uint32_t> lock;
    period_block periods;
    uint8_t reserved_108[48];
    uid_text external_sensor;
    uint8_t reserved_176[8];
    be<uint32_t> special_mode;
    be<uint32_t> special_mode_end;
    be<uint32_t> special_mode_start;
    uint8_t override_temperature;
    uint8_t reserved_197[31];
    uint8_t range_lock_enabled;
    uint8_t range_lock_minimum;
    uint8_t range_lock_maximum;
    uint8_t reserved_231;
    be<uint32_t> installation_support;
    std::array<uint8_t, 5> temperature_steps;
    uint8_t reserved_241[3];

    bool has_temperature_steps() const
    {
        return std::count(temperature_steps.begin(), temperature_steps.end(), TEMPERATURE_UNSET) == 0;
    }
};
PIN_OFFSET(hkr_record, periods, 28);
PIN_OFFSET(hkr_record, external_sensor, 156);
PIN_OFFSET(hkr_record, range_lock_enabled, 228);
PIN_SIZE(hkr_record, 244);

struct hkr_nextchange_info {
    uint8_t reserved_0[8];
    be<uint64_t> time; // 0: no change is scheduled
    uint8_t reserved_16;
    uint8_t temperature;
};
PIN_OFFSET(hkr_nextchange_info, temperature, 17);

// Pairs a thermostat with a window or door contact.
struct hkr_window_sensor_record {
    uid_text thermostat;
    uid_text sensor;
};
PIN_SIZE(hkr_window_sensor_record, 40);
