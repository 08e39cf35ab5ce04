// Lists of the objects that a setting may name. Each is stored under `key` of the table on top, and
// tells whether it has any element.
#pragma once

#include "okulua_rest/common/rest.h"

bool set_unit_choices(lua_State *L, const char *key, bool (*fits)(const device_record *unit));
bool set_template_choices(lua_State *L, const char *key); // those that a user made
bool set_template_choices(lua_State *L, const char *key, bool (*fits)(const template_record *));
bool set_trigger_choices(lua_State *L, const char *key);
