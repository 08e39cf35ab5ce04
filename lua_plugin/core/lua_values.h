// Every number and text crosses between Lua and the library here.
//
// The router's Lua has 32-bit floats and a 32-bit integer subtype; a stock Lua 5.1 has doubles.
// These functions narrow to float and int32_t on both, so that both behave like the router.
#pragma once

#include "lua_host/lua_host.h"

#include <cstdint>
#include <optional>
#include <string_view>

#ifndef OKU_HOST_HAS_ISINTEGER
int lua_isinteger(lua_State *L, int index);
#endif

// Whether the host has an integer subtype, as the router's Lua does. Its integer check words every refusal as
// "integer expected, got <type>": a text that is no number at all, nil and a missing argument too.
#ifdef OKU_HOST_HAS_ISINTEGER
inline constexpr bool HOST_HAS_INTEGERS = true;
#else
inline constexpr bool HOST_HAS_INTEGERS = false;
#endif

// The value of the number, or of the numeric text, at `index`, exactly. Whether a text is a number is the host's
// own lua_isnumber; its value is read here, because the router's Lua misreads some ("-0x10" as 16, "0x" as 0, and
// "-3000000000" on its CPU). Nothing for any other value and for a text whose value cannot be read.
std::optional<double> exact_number(lua_State *L, int index);

// The integer that the number or the numeric text at `index` holds exactly, as the router's integer check takes it.
// Nothing for a fraction, NaN, infinity and values outside -2^31 .. 2^31-1.
std::optional<int32_t> number_to_integer(lua_State *L, int index);

// The number that Lua reads in the text at `index`: blanks around it, a hexadecimal "0x10", an exponent, "inf" and
// "nan" as Lua's own conversion takes them, but in double precision, so that a host with float numbers still tells
// "2147483647" from "2147483648". Nothing when the value is no text or this reading finds no number in it.
std::optional<double> text_to_number(lua_State *L, int index);

// The integer that `value` holds exactly. Nothing for a fraction, NaN, infinity and values outside the signed 32 bits.
std::optional<int32_t> exact_integer(double value);

// The low 32 bits of the number at `index`, its fraction cut toward zero.
// Nothing for NaN and for values outside -2^31 .. 2^32-1, which would otherwise wrap into range.
std::optional<uint32_t> number_to_word(lua_State *L, int index);

// The same, rounded to the nearest integer.
std::optional<uint32_t> number_to_rounded_word(lua_State *L, int index);

// Cut toward zero, with what does not fit mapped to an extreme that fails any range check.
uint32_t number_to_uint32(lua_State *L, int index);
int32_t number_to_int32(lua_State *L, int index);

inline float number_to_float(lua_State *L, int index) { return float(lua_tonumber(L, index)); }

inline void luarest_pushinteger(lua_State *L, int32_t value) { lua_pushinteger(L, value); }
inline void luarest_pushnumber(lua_State *L, float value) { lua_pushnumber(L, value); }
inline void luarest_pushbool(lua_State *L, bool value) { lua_pushboolean(L, value); }
inline void luarest_pushstring(lua_State *L, const char *text) { lua_pushstring(L, text); } // null pushes nil
inline void luarest_pushlstring(lua_State *L, const char *text, size_t length) { lua_pushlstring(L, text, length); }
inline void push_text(lua_State *L, std::string_view text) { luarest_pushlstring(L, text.data(), text.size()); }

// Both push a value and give its absolute slot.
int luarest_newtable(lua_State *L, int expected_keys = 0);
int luarest_getfield(lua_State *L, int index, const char *key);
