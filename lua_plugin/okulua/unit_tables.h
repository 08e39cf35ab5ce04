// The Lua table of each kind of unit. A builder pushes one table and answers true, or gives up and
// pushes nothing.
#pragma once

#include "okulua/command.h"

struct table_form {
    bool compact;    // only the keys that an overview needs
    bool with_timer; // as part of a device table
};

bool lua_push_switch_table(lua_State *L, const switch_record *unit, table_form form);
bool lua_push_simpleonoff(lua_State *L, const simpleonoff_record *unit, table_form form);
bool lua_push_levelcontrol_table(lua_State *L, const level_control_record *unit, table_form form);
bool lua_push_color_control(lua_State *L, const color_control_record *unit, table_form form);
bool lua_push_blind(lua_State *L, const blind_record *unit, table_form form);
bool lua_push_microphone_table(lua_State *L, const micro_record *unit, table_form form);

bool lua_push_temperature(lua_State *L, const temperature_record *unit, table_form form);
bool lua_push_humidity_table(lua_State *L, const humidity_record *unit, table_form form);
bool lua_push_illuminance_table(lua_State *L, const illuminance_record *unit, table_form form);
bool lua_push_multimeter_table(lua_State *L, const multimeter_record *unit, table_form form);
bool lua_push_smartmeter_table(lua_State *L, const smartmeter_record *unit, table_form form);

bool lua_push_alert_table(lua_State *L, const alert_record *unit, table_form form);
bool lua_push_button_table(lua_State *L, const button_record *unit, table_form form);
bool lua_push_zelbutton_table(lua_State *L, const zelbutton_record *device, table_form form);

bool lua_push_etsiunit_table(lua_State *L, const etsi_unit_record *unit, table_form form);
bool lua_push_etsidevice_table(lua_State *L, const etsi_module_record *module, table_form form);
bool lua_push_group(lua_State *L, const group_record *group, table_form form);

// Keys that several of the tables have.
void set_sunlight_simulation(lua_State *L, uint32_t sunset, uint32_t sunrise);
void set_group_hash(lua_State *L, const device_record *device);
void set_active_period(lua_State *L, uint16_t start_minute, uint16_t end_minute, short_date start, short_date end);

// Adds to the device table on top a sub-table for each kind of unit that the device has.
void set_unit_tables(lua_State *L, const device_record *device, bool compact, bool refresh);
