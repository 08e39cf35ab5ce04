// Reading the request. A value of the wrong Lua type counts as absent.
#pragma once

#include "okulua_rest/common/response.h"

enum presence { OPTIONAL, REQUIRED };

// Each getter answers REST_OK, REST_ABSENT (leaving `out` alone) or, having recorded it, REST_MISSING.
// None checks a range; a fraction is cut toward zero. The unsigned getter keeps the low 32 bits of -2^31 .. 2^32-1,
// so that -1 arrives as 4294967295; the signed one takes -2^31 .. 2^31-1. Any other number arrives as an extreme
// value, which fails the caller's range check rather than wrap into it.
rest_result luarest_get_bool_from_table(lua_State *L, presence need, int index, bool *out, const char *key);
rest_result luarest_get_float_from_table(lua_State *L, presence need, int index, float *out, const char *key);
rest_result luarest_get_uint32_t_from_table(lua_State *L, presence need, int index, uint32_t *out, const char *key);
rest_result luarest_get_int32_t_from_table(lua_State *L, presence need, int index, int32_t *out, const char *key);

// The unsigned getter for a key with a lower bound, where the pattern of a negative number would pass for a large one.
rest_result luarest_get_uint32_t_from_table(lua_State *L, presence need, int index, uint32_t *out, bool *negative,
                                            const char *key);

// For a key that takes any 32-bit value and so has no range check to catch the extremes: what does
// not fit records "out of range".
rest_result luarest_get_word_from_table(lua_State *L, presence need, int index, uint32_t *out, const char *key);

// A longer text is cut to size - 1 bytes.
rest_result luarest_get_string_from_table(lua_State *L, presence need, int index, char *dest, const char *key,
                                          size_t size);
rest_result luarest_get_raw_string_from_table(lua_State *L, int index, int n, char *dest, size_t size);

template <size_t N>
rest_result luarest_get_string_from_table(lua_State *L, presence need, int index, char (&dest)[N], const char *key)
{
    return luarest_get_string_from_table(L, need, index, dest, key, N);
}

template <size_t N> rest_result luarest_get_raw_string_from_table(lua_State *L, int index, int n, char (&dest)[N])
{
    return luarest_get_raw_string_from_table(L, index, n, dest, N);
}

// Element `n` of the list on top, which stands under `list_key` and must hold texts.
rest_result read_list_text(lua_State *L, const char *list_key, int n, char *dest, size_t size);

// How many elements to read of the list on top. Lua's own length may stop at a hole, which a JSON null
// leaves, and so pass off the start of a list as all of it.
size_t length_with_holes(lua_State *L);

// Null when the request has no such text; otherwise valid for the rest of the call.
const char *luarest_getUID(lua_State *L);
const char *luarest_getSERIAL(lua_State *L);

// The object that the request's "UID" names; null once "no UID found" or `not_found` is recorded.
template <class Record>
const Record *addressed_record(lua_State *L, const Record *(*lookup)(const char *), const char *not_found)
{
    const char *uid = luarest_getUID(L);
    const Record *record = uid ? lookup(uid) : nullptr;
    if (!uid)
        luarest_appendError(L, REST_ERR_NO_UID, "UID", "no UID found");
    else if (!record)
        luarest_appendError(L, REST_ERR_NOT_FOUND, "UID", "%s", not_found);
    return record;
}

// Runs `use` on the value just pushed if that is a table, and pops it; REST_ABSENT if it is none.
template <class Use> rest_result with_pushed_table(lua_State *L, Use use)
{
    const int height = lua_gettop(L) - 1;
    const rest_result result = lua_istable(L, -1) ? use() : REST_ABSENT;
    lua_settop(L, height);
    return result;
}

// Runs `use` with the sub-table under `key` on top of the stack; REST_ABSENT when there is none.
template <class Use> rest_result with_table(lua_State *L, int index, const char *key, Use use)
{
    lua_getfield(L, index, key);
    return with_pushed_table(L, use);
}

// The same for element `n` of a list.
template <class Use> rest_result with_element(lua_State *L, int index, int n, Use use)
{
    lua_rawgeti(L, index, n);
    return with_pushed_table(L, use);
}

// Records an error unless this router is the smart-home master.
rest_result require_master(lua_State *L, const char *field, const char *feature);
