// What the readers and the writers of templates share.
#pragma once

#include "core/lua_values.h"

// With `report`, a text that is not valid raises the error that says why.
bool okulua_check_template_metadata(lua_State *L, const char *json, bool report);
