#include "core/lua_tables.h"

void set_integer(lua_State *L, const char *key, int32_t value)
{
    luarest_pushinteger(L, value);
    lua_setfield(L, -2, key);
}

void set_number(lua_State *L, const char *key, float value)
{
    luarest_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

void set_bool(lua_State *L, const char *key, bool value)
{
    luarest_pushbool(L, value);
    lua_setfield(L, -2, key);
}

void set_text(lua_State *L, const char *key, std::string_view value)
{
    push_text(L, value);
    lua_setfield(L, -2, key);
}

void append_value(lua_State *L) { lua_rawseti(L, -2, int(lua_objlen(L, -2)) + 1); }

void append_integer(lua_State *L, int32_t value)
{
    luarest_pushinteger(L, value);
    append_value(L);
}

void append_number(lua_State *L, float value)
{
    luarest_pushnumber(L, value);
    append_value(L);
}

void append_text(lua_State *L, std::string_view value)
{
    push_text(L, value);
    append_value(L);
}
