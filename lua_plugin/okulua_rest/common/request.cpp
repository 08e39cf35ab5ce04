#include "okulua_rest/common/request.h"

#include "protocol/client.h"

#include "core/call.h"

// Pushes the value when it has the wanted type.
static rest_result push_field(lua_State *L, presence need, int index, const char *key, int type)
{
    lua_getfield(L, index, key);
    if (lua_type(L, -1) == type)
        return REST_OK;
    lua_pop(L, 1);
    if (need == OPTIONAL)
        return REST_ABSENT;
    luarest_appendError(L, REST_ERR_MISSING, key, "%s not present", key);
    return REST_MISSING;
}

template <class Value, class Convert>
static rest_result get_field(lua_State *L, presence need, int index, const char *key, int type, Value *out,
                             Convert convert)
{
    const rest_result found = push_field(L, need, index, key, type);
    if (found == REST_OK) {
        *out = convert(L, -1);
        lua_pop(L, 1);
    }
    return found;
}

static void pop_string(lua_State *L, char *dest, size_t size)
{
    const char *value = lua_tostring(L, -1);
    const size_t length = strnlen(value, size - 1);
    memcpy(dest, value, length);
    dest[length] = '\0';
    lua_pop(L, 1);
}

rest_result luarest_get_bool_from_table(lua_State *L, presence need, int index, bool *out, const char *key)
{
    return get_field(L, need, index, key, LUA_TBOOLEAN, out, lua_toboolean);
}

rest_result luarest_get_float_from_table(lua_State *L, presence need, int index, float *out, const char *key)
{
    return get_field(L, need, index, key, LUA_TNUMBER, out, number_to_float);
}

rest_result luarest_get_uint32_t_from_table(lua_State *L, presence need, int index, uint32_t *out, const char *key)
{
    return get_field(L, need, index, key, LUA_TNUMBER, out, number_to_uint32);
}

rest_result luarest_get_uint32_t_from_table(lua_State *L, presence need, int index, uint32_t *out, bool *negative,
                                            const char *key)
{
    return get_field(L, need, index, key, LUA_TNUMBER, out,
                     [&](lua_State *L, int at) { return number_to_uint32_and_sign(L, at, negative); });
}

rest_result luarest_get_int32_t_from_table(lua_State *L, presence need, int index, int32_t *out, const char *key)
{
    return get_field(L, need, index, key, LUA_TNUMBER, out, number_to_int32);
}

rest_result luarest_get_word_from_table(lua_State *L, presence need, int index, uint32_t *out, const char *key)
{
    std::optional<uint32_t> word;
    const rest_result found = get_field(L, need, index, key, LUA_TNUMBER, &word, number_to_word);
    if (found != REST_OK)
        return found;
    if (!word)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "out of range");
    *out = *word;
    return REST_OK;
}

rest_result luarest_get_string_from_table(lua_State *L, presence need, int index, char *dest, const char *key,
                                          size_t size)
{
    const rest_result found = push_field(L, need, index, key, LUA_TSTRING);
    if (found == REST_OK)
        pop_string(L, dest, size);
    return found;
}

rest_result luarest_get_raw_string_from_table(lua_State *L, int index, int n, char *dest, size_t size)
{
    lua_rawgeti(L, index, n);
    if (lua_type(L, -1) != LUA_TSTRING) {
        lua_pop(L, 1);
        return REST_ABSENT;
    }
    pop_string(L, dest, size);
    return REST_OK;
}

size_t length_with_holes(lua_State *L)
{
    size_t elements = 0;
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        elements += lua_type(L, -2) == LUA_TNUMBER;
    return std::max(elements, lua_objlen(L, -1));
}

// A text from an __index metamethod has no owner, so the call keeps it.
static const char *request_text(lua_State *L, const char *key)
{
    return push_field(L, OPTIONAL, REQUEST, key, LUA_TSTRING) == REST_OK ? call_keep_text(L) : nullptr;
}

const char *luarest_getUID(lua_State *L) { return request_text(L, "UID"); }
const char *luarest_getSERIAL(lua_State *L) { return request_text(L, "serial"); }

rest_result read_list_text(lua_State *L, const char *list_key, int n, char *dest, size_t size)
{
    if (luarest_get_raw_string_from_table(L, -1, n, dest, size) == REST_OK)
        return REST_OK;
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, list_key, "%s item at index '%d' is not a text", list_key,
                               n - 1);
}

rest_result require_master(lua_State *L, const char *field, const char *feature)
{
    const box_master_record *master = okue_list_get_is_box_master();
    if (!master)
        return luarest_appendError(L, REST_ERR_INTERNAL_STATE, field, "cannot get needed info about master box");
    if (!master->is_master)
        return luarest_appendError(L, REST_ERR_NOT_AVAILABLE, field,
                                   "%s feature is only available on the smart home master", feature);
    return REST_OK;
}
