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

static std::optional<int32_t> exact_integer(double value)
{
    if (!holds_int32(value))
        return std::nullopt;
    return int32_t(value);
}

// The router's Lua on its own CPU converts a float to an integer with saturation, so that its lua_isinteger takes the
// float 2^31 for 2147483647. The value's text tells the two apart: that Lua shows an integer with all its digits and a
// float with seven.
static bool held_as_integer(lua_State *L, int index)
{
    if (!lua_isinteger(L, index))
        return false;
    if (!HOST_HAS_INTEGERS || lua_tointeger(L, index) != INT32_MAX)
        return true;
    lua_pushvalue(L, index); // lua_tostring would turn the number in its slot into a text
    const bool whole = std::string_view(lua_tostring(L, -1)) == "2147483647";
    lua_pop(L, 1);
    return whole;
}

// The number that Lua reads in the text at `index`: blanks around it, a hexadecimal "0x10", an exponent, "inf" and
// "nan" as Lua's own conversion takes them, but in double precision, so that a host with float numbers still tells
// "2147483647" from "2147483648". Nothing when the value is no text or this reading finds no number in it.
static std::optional<double> text_to_number(lua_State *L, int index)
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

std::optional<double> exact_number(lua_State *L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TNUMBER:
        // On the router a float holds an integer beyond 2^24 only approximately; the integer subtype holds it whole.
        return held_as_integer(L, index) ? double(lua_tointeger(L, index)) : double(lua_tonumber(L, index));
    case LUA_TSTRING:
        return lua_isnumber(L, index) ? text_to_number(L, index) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<int32_t> number_to_integer(lua_State *L, int index)
{
    const auto value = exact_number(L, index);
    return value ? exact_integer(*value) : std::nullopt;
}

// What is no number counts as 0, as lua_tonumber gives it; a numeric text whose value cannot be read, as NaN.
static double number_or_zero(lua_State *L, int index)
{
    return lua_isnumber(L, index) ? exact_number(L, index).value_or(NAN) : 0.0;
}

// The low 32 bits of a whole number, for -2^31 .. 2^32-1 only.
static std::optional<uint32_t> low_word(double whole)
{
    if (!(whole >= INT32_MIN && whole <= UINT32_MAX))
        return std::nullopt;
    return whole < 0 ? uint32_t(int32_t(whole)) : uint32_t(whole);
}

std::optional<uint32_t> number_to_word(lua_State *L, int index)
{
    return low_word(std::trunc(number_or_zero(L, index)));
}

std::optional<uint32_t> rounded_word(double value) { return low_word(std::round(value)); }

std::optional<uint32_t> number_to_rounded_word(lua_State *L, int index)
{
    return rounded_word(number_or_zero(L, index));
}

uint32_t number_to_uint32_and_sign(lua_State *L, int index, bool *negative)
{
    const double value = std::trunc(number_or_zero(L, index));
    *negative = value < 0;
    return low_word(value).value_or(UINT32_MAX);
}

uint32_t number_to_uint32(lua_State *L, int index)
{
    bool negative;
    return number_to_uint32_and_sign(L, index, &negative);
}

int32_t number_to_int32(lua_State *L, int index)
{
    const double value = std::trunc(number_or_zero(L, index));
    if (value >= INT32_MIN && value <= INT32_MAX)
        return int32_t(value);
    return value > 0 ? INT32_MAX : INT32_MIN;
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
