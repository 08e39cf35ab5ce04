// The widget interface of a wall display: the tables that its reader and its writer share.
#pragma once

#include "okulua_rest/common/router_settings.h"
#include "okulua_rest/units/interfaces.h"
#include "protocol/client/buttons.h"
#include "protocol/payloads/widget.h"

enum widget_size : uint8_t { QUARTER, HALF, FULL };

enum widget_need : uint8_t { NEEDS_V2 = 1, NEEDS_V3 = 2, NEEDS_GUEST_WIFI = 4 };

struct widget_mode_row {
    const char *name;
    widget_mode code;
    widget_size size;
    uint8_t needs;
    bool (*takes_unit)(const device_record *); // null when its destinations are no units
    const char *choices_key;                   // in "availableWidgets", on the first row that takes these units
};

struct position_row {
    const char *name;
    widget_position code;
    widget_size size;
};

// The modes for units come in the order in which one unit offers them.
inline constexpr widget_mode_row WIDGET_MODES[] = {
    {"on", WIDGET_ON, QUARTER, 0, REST_device_is_onOff, "onOffUnitUids"},
    {"off", WIDGET_OFF, QUARTER, 0, REST_device_is_onOff},
    {"toggle", WIDGET_TOGGLE, QUARTER, 0, REST_device_is_onOff},
    {"onOff", WIDGET_ON_OFF, HALF, 0, REST_device_is_onOff},
    {"thermostatTemperature", WIDGET_THERMOSTAT, HALF, 0, REST_device_is_thermostat, "thermostatTemperatureUnitUids"},
    {"thermostatFull", WIDGET_THERMOSTAT_FULL, FULL, NEEDS_V2, is_full_thermostat, "thermostatFullUnitUids"},
    {"blindLevel", WIDGET_BLIND, HALF, 0, REST_device_is_blind, "blindLevelUnitUids"},
    {"hsColorPalette", WIDGET_HS_PALETTE, HALF, NEEDS_V2, REST_device_is_color, "colorUnitUids"},
    {"colorTemperaturePalette", WIDGET_TEMPERATURE_PALETTE, HALF, NEEDS_V2, REST_device_is_color},
    {"template", WIDGET_TEMPLATE, QUARTER},
    {"trigger", WIDGET_TRIGGER, HALF, NEEDS_V2},
    {"tamControl", WIDGET_TAM, HALF},
    {"guestWifi", WIDGET_GUEST_WIFI, FULL, NEEDS_GUEST_WIFI},
    {"guestWifiViewer", WIDGET_GUEST_WIFI_VIEWER, FULL, NEEDS_GUEST_WIFI | NEEDS_V3},
    {"mainWifi", WIDGET_MAIN_WIFI, FULL, NEEDS_V2},
    {"mainWifiViewer", WIDGET_MAIN_WIFI_VIEWER, FULL, NEEDS_V3},
};

inline constexpr position_row POSITIONS[] = {
    {"center", AT_CENTER, FULL},
    {"topRight", AT_TOP_RIGHT, QUARTER},
    {"bottomRight", AT_BOTTOM_RIGHT, QUARTER},
    {"bottomCenter", AT_BOTTOM, HALF},
    {"bottomLeft", AT_BOTTOM_LEFT, QUARTER},
    {"topLeft", AT_TOP_LEFT, QUARTER},
    {"topCenter", AT_TOP, HALF},
};

inline constexpr named<uint8_t> SCREENS[] = {
    {"temperature", TEMPERATURE_SCREEN}, {"first", 1}, {"second", 2}, {"third", 3}};
inline constexpr named<uint8_t> SCREEN_KEYS[] = {
    {"firstScreenWidgets", 1}, {"secondScreenWidgets", 2}, {"thirdScreenWidgets", 3}};
inline constexpr named<uint32_t> WIFI_BANDS[] = {
    {"2.4GHz", 0}, {"5GHz", 1}, {"triband", 2}, {"6GHz", 3}}; // stored as 1 more

// The row with that code or name, or null.
template <class Row, size_t N> const Row *row_coded(const Row (&rows)[N], uint32_t code)
{
    const Row *row = std::find_if(rows, rows + N, [&](const Row &each) { return each.code == code; });
    return row != rows + N ? row : nullptr;
}
template <class Row, size_t N> const Row *row_named(const Row (&rows)[N], std::string_view name)
{
    const Row *row = std::find_if(rows, rows + N, [&](const Row &each) { return name == each.name; });
    return row != rows + N ? row : nullptr;
}

// The widget_needs that the display's firmware meets.
inline uint8_t firmware_abilities(const device_record *display)
{
    return (REST_widgetscreen_has_widgetsV2(display) ? NEEDS_V2 : 0) |
           (REST_widgetscreen_has_widgetsV3(display) ? NEEDS_V3 : 0);
}

constexpr bool widgetMode_has_toggleBackTime(uint32_t mode)
{
    return mode == WIDGET_ON_OFF || mode == WIDGET_ON || mode == WIDGET_OFF;
}
constexpr bool widgetMode_has_destinationUids(uint32_t mode)
{
    return mode >= WIDGET_THERMOSTAT && mode <= WIDGET_TRIGGER && !widget_lists_numbers(mode) &&
           !widget_lists_nothing(mode);
}

// Reads the widget object on top. All its errors are recorded, not only the first.
rest_result read_widget(lua_State *L, const device_record *display, screen_widget_payload *payload);
