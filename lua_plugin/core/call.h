// One call from Lua into the library: the lock bracket around it, and what it owns meanwhile.
//
// A Lua error is a longjmp past every destructor, so the bracket is the one place that cleans up.
#pragma once

#include "core/lua_values.h"
#include "core/running_call.h"

// Runs `implementation` under the shared-memory mutex, or without it when the client library is
// not ready. Afterwards, also after a Lua error, the mutex is free and all that the call owned is
// released. When given, `uninitialised` runs instead while the initialised flag is clear.
int run_locked(lua_State *L, lua_CFunction implementation, lua_CFunction uninitialised = nullptr);

// Raises a Lua error with the caller's position. Unlike luaL_error it knows all of printf.
[[noreturn]] void raise_error(lua_State *L, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Pops a string or number and keeps its text alive until the call ends.
const char *call_keep_text(lua_State *L);
