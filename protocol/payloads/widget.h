// Commands for a wall display's screens.
#pragma once

#include "protocol/records/button.h"

// Describes what a wall display shows and how its screens are set up. A screen_widget_payload puts
// one widget at a position, and its mode decides how the item list is to be read, which the
// widget_lists_ functions answer. positions_overlap tells whether two widgets would claim the same
// part of a screen.
constexpr uint8_t TEMPERATURE_SCREEN = 0; // the widgets are on screens 1 to 3
constexpr uint8_t SCREEN_COUNT = 4;

enum widget_mode : uint32_t {
    WIDGET_THERMOSTAT = 1,
    // Value 2 has no name. The modes below count on from 3 up to 17, so one inserted between them
    // would renumber all that follow.
    WIDGET_ON_OFF = 3,
    WIDGET_ON,
    WIDGET_OFF,
    WIDGET_TOGGLE,
    WIDGET_TEMPLATE,
    WIDGET_BLIND,
    WIDGET_GUEST_WIFI,
    WIDGET_TAM,
    WIDGET_HS_PALETTE,
    WIDGET_TEMPERATURE_PALETTE,
    WIDGET_THERMOSTAT_FULL,
    WIDGET_TRIGGER,
    WIDGET_MAIN_WIFI,
    WIDGET_GUEST_WIFI_VIEWER,
    WIDGET_MAIN_WIFI_VIEWER,
};

constexpr bool widget_lists_bands(uint32_t mode) { return mode == WIDGET_MAIN_WIFI || mode == WIDGET_MAIN_WIFI_VIEWER; }
// Bands count as numbers too, so code that treats them differently must ask widget_lists_bands
// first.
constexpr bool widget_lists_numbers(uint32_t mode) { return mode == WIDGET_TAM || widget_lists_bands(mode); }
constexpr bool widget_lists_nothing(uint32_t mode)
{
    return mode == WIDGET_GUEST_WIFI || mode == WIDGET_GUEST_WIFI_VIEWER;
}

// The centre, then clockwise: the corners are quarters of the screen, and the sides halves.
enum widget_position : uint32_t {
    AT_CENTER,
    AT_TOP_RIGHT,
    AT_RIGHT,
    AT_BOTTOM_RIGHT,
    AT_BOTTOM,
    AT_BOTTOM_LEFT,
    AT_LEFT,
    AT_TOP_LEFT,
    AT_TOP,
    POSITION_COUNT
};

constexpr bool positions_overlap(uint32_t a, uint32_t b)
{
    // One bit per quarter, from bit 0 at the top right clockwise to bit 3 at the top left.
    // AT_RIGHT (0011) and AT_TOP (1001) share bit 0 and overlap; AT_RIGHT and AT_LEFT (1100) do
    // not.
    constexpr uint8_t CORNERS[POSITION_COUNT] = {0b1111, 0b0001, 0b0011, 0b0010, 0b0110,
                                                 0b0100, 0b1100, 0b1000, 0b1001};
    // The range checks must come before the lookups; an unknown position overlaps nothing.
    return a < POSITION_COUNT && b < POSITION_COUNT && (CORNERS[a] & CORNERS[b]);
}

// CMD_SCREEN_WIDGET. It ends after its last item.
struct screen_widget_payload {
    uint8_t screen;
    uint8_t reserved_1;
    be<uint16_t> toggle_back_time;
    be<uint32_t> position;
    be<uint32_t> mode;
    uint8_t reserved_12[4];
    text<30> name;
    uint8_t reserved_46[2];
    uint8_t count;
    uint8_t reserved_49[3];
    uid_text items[255]; // UIDs, or numbers as decimal text

    // Three items give 52 + 3 * 20 = 112 bytes.
    size_t length() const { return offsetof(screen_widget_payload, items) + count * sizeof(uid_text); }
};
PIN_OFFSET(screen_widget_payload, items, 52);

enum screen_step : uint32_t {
    SCREEN_SET_DEFAULT = 1,
    SCREEN_CLEAR,
    SCREEN_CLEAR_TEMPERATURE,
    SCREEN_FINISH,
    SCREEN_CHART_ON = 6,
    SCREEN_CHART_OFF
};

// CMD_SCREEN_CONFIG
struct screen_config_payload {
    be<uint32_t> step;
    uint8_t screen;
};
