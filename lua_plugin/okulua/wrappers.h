// The forms of lock wrapper in the command interface. All take the mutex; they differ in what a
// call answers while the client library is not initialised.
#pragma once

#include "core/lua_values.h"

int locking_wrapper(lua_State *L, lua_CFunction implementation);        // the implementation decides
int preset_query_wrapper(lua_State *L, lua_CFunction implementation);   // a debug note and no value
int preset_removal_wrapper(lua_State *L, lua_CFunction implementation); // no value, initialised or not
int silent_wrapper(lua_State *L, lua_CFunction implementation);         // no value
int zero_wrapper(lua_State *L, lua_CFunction implementation);           // the integer 0
