// The interfaces of a unit, each in a file or folder of its own under interfaces/.
#pragma once

#include "okulua_rest/common/rest.h"

// A unit, with the facts that all its builders and writers need.
struct unit_context {
    const device_record *device;
    bool is_group;
    bool connected;
    bool configuration; // the configuration view, not the overview

    uint32_t id() const { return device->id; }
};

// The "state" of an interface whose record may be missing.
inline void set_interface_state(lua_State *L, const unit_context &unit, bool has_record)
{
    set_text(L, "state", !unit.connected ? "notConnected" : has_record ? "valid" : "unknown");
}

// Adds "interfaces" to the unit object on top.
void get_base_unit_interfaces(lua_State *L, const unit_context &unit);

// Applies the request's "interfaces" object on top. Every interface is visited although one fails.
rest_result put_unit_interfaces(lua_State *L, const unit_context &unit);

// A getter adds its interface's table to the table on top; a putter reads its object on top.

// Alerts and buttons
void get_alertInterface(lua_State *L, const unit_context &unit);
rest_result put_alertInterface(lua_State *L, const unit_context &unit);
void get_buttonInterface(lua_State *L, const unit_context &unit);
rest_result put_buttonInterface(lua_State *L, const unit_context &unit);

// Switches, lamps and blinds
void get_onOffInterface(lua_State *L, const unit_context &unit);
rest_result put_onOffInterface(lua_State *L, const unit_context &unit);
void get_levelControlInterface(lua_State *L, const unit_context &unit);
rest_result put_levelControlInterface(lua_State *L, const unit_context &unit);
void get_colorControlInterface(lua_State *L, const unit_context &unit);
rest_result put_colorControlInterface(lua_State *L, const unit_context &unit);
void get_blindInterface(lua_State *L, const unit_context &unit);
rest_result put_blindInterface(lua_State *L, const unit_context &unit);

// Sensors and meters
void get_humidityInterface(lua_State *L, const unit_context &unit);
void get_illuminanceInterface(lua_State *L, const unit_context &unit);
void get_temperatureInterface(lua_State *L, const unit_context &unit);
rest_result put_temperatureInterface(lua_State *L, const unit_context &unit);
void get_multimeterInterface(lua_State *L, const unit_context &unit);
rest_result put_multimeterInterface(lua_State *L, const unit_context &unit);
void get_smartmeterInterface(lua_State *L, const unit_context &unit);

// Thermostats
void get_thermostatInterface(lua_State *L, const unit_context &unit);
rest_result put_thermostatInterface(lua_State *L, const unit_context &unit);

// Wall displays
void get_widgetInterface(lua_State *L, const unit_context &unit);
rest_result put_widgetInterface(lua_State *L, const unit_context &unit);
