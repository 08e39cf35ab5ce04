// The debug dump of a request. Its text is thrown away: its one effect is to refuse, with a Lua
// error, a request that cannot be written as JSON.
#pragma once

#include "core/lua_values.h"

// Dumps the value on top of the stack when it is a table. Raises "memory error" or "json coding failed".
void _luarest_dumptable(lua_State *L);
