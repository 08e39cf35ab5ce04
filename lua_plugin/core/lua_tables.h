// Building result tables. Every function works on the table on top of the stack.
#pragma once

#include "core/lua_values.h"

void set_integer(lua_State *L, const char *key, int32_t value); // wider values keep their low 32 bits
void set_number(lua_State *L, const char *key, float value);
void set_bool(lua_State *L, const char *key, bool value);
void set_text(lua_State *L, const char *key, std::string_view value);

// Stores under `key` a new table, which is on top while `fill` runs.
template <class Fill> void set_table(lua_State *L, const char *key, Fill fill)
{
    lua_newtable(L);
    fill();
    lua_setfield(L, -2, key);
}

// The same for a table whose number of keys is known, which saves Lua from growing it step by step.
template <class Fill> void set_table(lua_State *L, const char *key, int expected_keys, Fill fill)
{
    lua_createtable(L, 0, expected_keys);
    fill();
    lua_setfield(L, -2, key);
}

void append_value(lua_State *L); // pops a value into the list below it
void append_integer(lua_State *L, int32_t value);
void append_number(lua_State *L, float value);
void append_text(lua_State *L, std::string_view value);

template <class Fill> void append_table(lua_State *L, Fill fill)
{
    lua_newtable(L);
    fill();
    append_value(L);
}

template <class Fill> void append_table(lua_State *L, int expected_keys, Fill fill)
{
    lua_createtable(L, 0, expected_keys);
    fill();
    append_value(L);
}
