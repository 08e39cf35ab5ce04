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
// Commands whose fields have a range of their own (the coordinates, the energy figures, the sun offsets) check this
// one value and send what it narrows to.
std::optional<double> exact_number(lua_State *L, int index);

// The integer that the number or the numeric text at `index` holds exactly, as the router's integer check takes it.
// Nothing for a fraction, NaN, infinity and values outside -2^31 .. 2^31-1.
std::optional<int32_t> number_to_integer(lua_State *L, int index);

// The low 32 bits of the number at `index`, its fraction cut toward zero.
// Nothing for NaN and for values outside -2^31 .. 2^32-1, which would otherwise wrap into range.
std::optional<uint32_t> number_to_word(lua_State *L, int index);

// `value` rounded to the nearest integer, halves away from zero, then its low 32 bits. The range is that of the
// rounded value: nothing for NaN, infinity and what rounds to outside -2^31 .. 2^32-1.
std::optional<uint32_t> rounded_word(double value);

// The same for the number at `index`.
std::optional<uint32_t> number_to_rounded_word(lua_State *L, int index);

// Cut toward zero, with what does not fit mapped to an extreme that fails any range check. The unsigned reading keeps
// the low 32 bits of -2^31 .. 2^32-1, so that -1 arrives as 4294967295; the signed one takes only -2^31 .. 2^31-1,
// because a number beyond that would otherwise wrap into the range of a signed field.
uint32_t number_to_uint32(lua_State *L, int index);
int32_t number_to_int32(lua_State *L, int index);

// The unsigned reading, telling also whether the number was below 0, so that its word is a two's-complement pattern.
uint32_t number_to_uint32_and_sign(lua_State *L, int index, bool *negative);

// The number at `index`, read exactly, in the router's single precision.
inline float number_to_float(lua_State *L, int index) { return float(exact_number(L, index).value_or(0)); }

inline void luarest_pushinteger(lua_State *L, int32_t value) { lua_pushinteger(L, value); }
inline void luarest_pushnumber(lua_State *L, float value) { lua_pushnumber(L, value); }
inline void luarest_pushbool(lua_State *L, bool value) { lua_pushboolean(L, value); }
inline void luarest_pushstring(lua_State *L, const char *text) { lua_pushstring(L, text); } // null pushes nil
inline void luarest_pushlstring(lua_State *L, const char *text, size_t length) { lua_pushlstring(L, text, length); }
inline void push_text(lua_State *L, std::string_view text) { luarest_pushlstring(L, text.data(), text.size()); }

// Both push a value and give its absolute slot.
int luarest_newtable(lua_State *L, int expected_keys = 0);
int luarest_getfield(lua_State *L, int index, const char *key);
