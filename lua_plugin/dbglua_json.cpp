/*
 * Walks a Lua table recursively and feeds it to a yajl generator. The value at hand is on top of
 * the Lua stack, and the inner functions report failure by returning false; only
 * _luarest_dumptable turns that into a Lua error. Depth and output length are both bounded, so a
 * table that contains itself ends in an error and not in endless recursion.
 */
#include "dbglua_json.h"

#include "core/call.h"

#include <cmath>
#include <yajl/yajl_gen.h>

constexpr int MAX_DEPTH = 30;
// A table that stands many times in a small request is written out each time, which has no other bound.
constexpr size_t MAX_JSON_LENGTH = 1 << 20;
constexpr int SLOTS_PER_LEVEL = 3; // key, value, and the copy of a key

// Declared early because it and gen_value call each other.
static bool dbglua_json_gen_table(lua_State *L, yajl_gen generator, int depth);

static bool has_json_form(int type)
{
    return type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TTABLE;
}

// Works on a copy, because turning a number key into its text in place would derail lua_next.
static bool gen_text(lua_State *L, yajl_gen generator, int index)
{
    size_t length;
    lua_pushvalue(L, index);
    const char *value = lua_tolstring(L, -1, &length);
    const yajl_gen_status status = yajl_gen_string(generator, reinterpret_cast<const unsigned char *>(value), length);
    lua_pop(L, 1);
    return status == yajl_gen_status_ok;
}

static bool gen_number(lua_State *L, yajl_gen generator)
{
    // JSON has no infinity or NaN, so these are written as null.
    if (!lua_isinteger(L, -1) && !std::isfinite(number_to_float(L, -1)))
        return yajl_gen_null(generator) == yajl_gen_status_ok;
    size_t length;
    // Converting in place does no harm here, since this is a value and not the key that lua_next
    // continues from.
    const char *digits = lua_tolstring(L, -1, &length);
    return yajl_gen_number(generator, digits, length) == yajl_gen_status_ok;
}

static bool has_room(yajl_gen generator)
{
    const unsigned char *json;
    size_t length;
    return yajl_gen_get_buf(generator, &json, &length) == yajl_gen_status_ok && length <= MAX_JSON_LENGTH;
}

static bool gen_value(lua_State *L, yajl_gen generator, int depth)
{
    switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
        return yajl_gen_bool(generator, lua_toboolean(L, -1)) == yajl_gen_status_ok;
    case LUA_TNUMBER:
        return gen_number(L, generator);
    case LUA_TSTRING:
        return gen_text(L, generator, -1);
    // Can only be a table, because the caller has already dropped the types without a JSON form.
    default:
        return dbglua_json_gen_table(L, generator, depth - 1);
    }
}

static bool dbglua_json_gen_table(lua_State *L, yajl_gen generator, int depth)
{
    // Starting from 30, the 30th nested table arrives with depth 1 and is written; the 31st
    // arrives with 0 and fails.
    if (depth == 0 || !lua_checkstack(L, SLOTS_PER_LEVEL))
        return false;

    // A value at index 1 makes the table an array, so an empty table becomes an object. An array
    // keeps the values of its other keys but loses the keys themselves.
    lua_rawgeti(L, -1, 1);
    const bool is_array = !lua_isnil(L, -1);
    lua_pop(L, 1);

    if ((is_array ? yajl_gen_array_open(generator) : yajl_gen_map_open(generator)) != yajl_gen_status_ok)
        return false;
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        // Such entries are left out without failing. lua_isstring also accepts number keys, and
        // continue still pops the value, leaving the key for lua_next.
        if (!has_json_form(lua_type(L, -1)) || (!is_array && !lua_isstring(L, -2)))
            continue;
        if ((!is_array && !gen_text(L, generator, -2)) || !gen_value(L, generator, depth) || !has_room(generator))
            return false;
    }
    return (is_array ? yajl_gen_array_close(generator) : yajl_gen_map_close(generator)) == yajl_gen_status_ok;
}

static bool _luarest_dumptable_gen(lua_State *L, yajl_gen generator, int depth)
{
    const int height = lua_gettop(L);
    const bool encoded = dbglua_json_gen_table(L, generator, depth);
    // A failure returns from the middle of the walk with keys and values still on the stack, and
    // this removes them.
    lua_settop(L, height);
    return encoded;
}

void _luarest_dumptable(lua_State *L)
{
    if (!lua_istable(L, -1))
        return;

    // Handed over together with its deleter, because raise_error leaves this function before the
    // release at its end.
    yajl_gen generator = call_adopt(yajl_gen_alloc(nullptr), [](void *owned) { yajl_gen_free(yajl_gen(owned)); });
    if (!generator)
        raise_error(L, "memory error");
    yajl_gen_config(generator, yajl_gen_beautify, 1);
    yajl_gen_config(generator, yajl_gen_escape_solidus, 1);

    if (!_luarest_dumptable_gen(L, generator, MAX_DEPTH))
        raise_error(L, "json coding failed");
    call_release(generator);
}
