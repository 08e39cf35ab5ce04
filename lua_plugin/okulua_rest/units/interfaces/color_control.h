// What templates and the power-on behaviour share with the colorControl interface.
#pragma once

#include "okulua_rest/common/rest.h"

// Applies the "colorControlInterface" object on top to a unit or a template, of which only the id is used.
rest_result put_colorControlInterface(lua_State *L, const device_record *record);

// The same, for a unit that must have a colour.
OKU_EXPORT rest_result put_unit_colorControlInterface(lua_State *L, const device_record *unit);

// For when the defaults record is missing.
rest_result report_no_palette(lua_State *L, const char *field);

// The first palette entry whose colour the lamp holds, or null.
const palette_color *find_held_color(const smarthome_defaults_record *defaults, const color_state &color);

// Adds the keys that describe an entry of the palette to the table on top.
void set_color_preset(lua_State *L, const smarthome_defaults_record *defaults, const palette_color *preset);

// The entry that the required "presetId" of the object on top names; null once `complaint` is recorded.
const palette_color *read_color_preset(lua_State *L, const smarthome_defaults_record *defaults, const char *complaint);
