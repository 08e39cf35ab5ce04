#include "core/lua_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

static bool holds_int32(double value) { return value >= INT32_MIN && value <= INT32_MAX && value == std::trunc(value); }

#ifndef OKU_HOST_HAS_ISINTEGER
int lua_isinteger(lua_State *L, int index)
{
    return lua_type(L, index) == LUA_TNUMBER && holds_int32(lua_tonumber(L, index));
}
#endif

std::optional<int32_t> exact_integer(double value)
{
    if (!holds_int32(value))
        return std::nullopt;
    return int32_t(value);
}

std::optional<int32_t> number_to_integer(lua_State *L, int index)
{
    if (lua_isinteger(L, index))
        return int32_t(lua_tointeger(L, index));
    // On the router a number without the integer subtype may still be a float that holds an integer.
    return exact_integer(lua_tonumber(L, index));
}

std::optional<double> text_to_number(lua_State *L, int index)
{
    if (lua_type(L, index) != LUA_TSTRING) // lua_tostring would turn a number into a text in its slot
        return std::nullopt;
    const char *text = lua_tostring(L, index);
    char *end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text)
        return std::nullopt;
    if (*end == 'x' || *end == 'X') // a C library whose strtod reads no hexadecimal, as Lua allows for
        value = double(std::strtoul(text, &end, 16));
    while (std::isspace(static_cast<unsigned char>(*end)))
        end++;
    if (*end != '\0')
        return std::nullopt;
    return value;
}

std::optional<uint32_t> number_to_word(lua_State *L, int index)
{
    // On the router a large integer would lose its low bits on the way through a float.
    if (lua_isinteger(L, index))
        return uint32_t(lua_tointeger(L, index));

    const double value = std::trunc(double(lua_tonumber(L, index)));
    if (!(value >= INT32_MIN && value <= UINT32_MAX))
        return std::nullopt;
    return value < 0 ? uint32_t(int32_t(value)) : uint32_t(value);
}

std::optional<uint32_t> number_to_rounded_word(lua_State *L, int index)
{
    const auto word = number_to_word(L, index);
    if (!word)
        return std::nullopt;
    float whole;
    return *word + int32_t(std::round(std::modf(number_to_float(L, index), &whole)));
}

uint32_t number_to_uint32(lua_State *L, int index) { return number_to_word(L, index).value_or(UINT32_MAX); }

int32_t number_to_int32(lua_State *L, int index)
{
    if (const auto word = number_to_word(L, index))
        return int32_t(*word);
    return lua_tonumber(L, index) > 0 ? INT32_MAX : INT32_MIN;
}

int luarest_newtable(lua_State *L, int expected_keys)
{
    lua_createtable(L, 0, expected_keys);
    return lua_gettop(L);
}

int luarest_getfield(lua_State *L, int index, const char *key)
{
    lua_getfield(L, index, key);
    return lua_gettop(L);
}
