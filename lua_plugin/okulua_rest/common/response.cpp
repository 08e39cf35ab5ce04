#include "okulua_rest/common/response.h"

#include "core/log.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

constexpr int STATUS_ELEMENT = 1;
constexpr int DATA_ELEMENT = 2;

void luarest_initReturnData(lua_State *L)
{
    if (lua_isnone(L, REQUEST)) {
        lua_newtable(L);
        append_integer(L, -1); // a placeholder in which every lookup finds nothing
    }
    lua_createtable(L, DATA_ELEMENT, 0);
    append_integer(L, 0);
}

// Pushes require(module)[key]. False, with nothing pushed, when the host has no "require".
static bool push_from_host_module(lua_State *L, const char *module, const char *key)
{
    lua_getglobal(L, "require");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    luarest_pushstring(L, module);
    lua_call(L, 1, 1);
    if (lua_istable(L, -1) || lua_isuserdata(L, -1))
        lua_getfield(L, -1, key);
    else
        lua_pushnil(L);
    lua_remove(L, -2);
    return true;
}

static void raise_status(lua_State *L, rest_result code)
{
    lua_rawgeti(L, RESPONSE, STATUS_ELEMENT);
    const bool stays = lua_isinteger(L, -1) && number_to_int32(L, -1) == REST_ERR_INTERNAL;
    lua_pop(L, 1);
    if (stays)
        return;
    luarest_pushinteger(L, code);
    lua_rawseti(L, RESPONSE, STATUS_ELEMENT);
}

static rest_result _luarest_appendError(lua_State *L, rest_result code, const char *field, const char *message)
{
    if (!push_from_host_module(L, "response", "error_append")) {
        rest_log_error(HERE, "require is not a valid function");
        return REST_ERR_INTERNAL;
    }
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        rest_log_error(HERE, "error_append is not a valid function");
        return REST_ERR_INTERNAL;
    }

    lua_newtable(L);
    set_integer(L, "code", code);
    set_text(L, "message", message);
    if (field)
        set_text(L, "field", field);
    lua_call(L, 1, 0);

    raise_status(L, code);
    return code;
}

rest_result luarest_appendError(lua_State *L, rest_result code, const char *field, const char *format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    return _luarest_appendError(L, code, field, message);
}

// The host would write an empty table as a JSON object.
static void _luarest_substitute_emptyTable(lua_State *L)
{
    if (!lua_istable(L, -1)) {
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "Element for substitution is not a table");
        return;
    }
    if (lua_objlen(L, -1) != 0)
        return;
    if (push_from_host_module(L, "rest_api_const", "EMPTY_JSON_ARRAY"))
        lua_remove(L, -2);
    else
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "error requiring EMPTY_JSON_ARRAY");
}

void luarest_setList(lua_State *L, int index, const char *key)
{
    _luarest_substitute_emptyTable(L);
    lua_setfield(L, index, key);
}

void luarest_rawsetList(lua_State *L, int index, int n)
{
    _luarest_substitute_emptyTable(L);
    lua_rawseti(L, index, n);
}

void set_empty_list(lua_State *L, const char *key)
{
    set_list(L, key, [] {});
}

void set_nan(lua_State *L, const char *key) { set_number(L, key, NAN); }

void set_time(lua_State *L, const char *key, uint64_t time)
{
    if (time == 0)
        set_nan(L, key);
    else
        set_integer(L, key, int32_t(time));
}

rest_result respond_with_object(lua_State *L)
{
    lua_rawseti(L, RESPONSE, DATA_ELEMENT);
    return REST_OK;
}

rest_result respond_with_list(lua_State *L)
{
    luarest_rawsetList(L, RESPONSE, DATA_ELEMENT);
    return REST_OK;
}

rest_result respond_with_text(lua_State *L, const char *key, std::string_view value)
{
    lua_newtable(L);
    set_text(L, key, value);
    return respond_with_object(L);
}
