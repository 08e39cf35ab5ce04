// The response table, and the errors recorded in it. A REST error never raises.
#pragma once

#include "core/lua_tables.h"

constexpr int REQUEST = 1; // stack slots, for the whole call
constexpr int RESPONSE = 2;

// What a getter or a writer answers. Every failure is already recorded when it is returned.
enum rest_result : int {
    REST_OK = 1,
    REST_ABSENT = 2,  // an optional key is not there: no failure
    REST_MISSING = 3, // a required key is not there

    REST_ERR_INVALID_VALUE = 1000,
    REST_ERR_INVALID_UID = 1001,
    REST_ERR_OUT_OF_RANGE = 1002,
    REST_ERR_TOO_SHORT = 1003,
    REST_ERR_TOO_LONG = 1004,
    REST_ERR_WRONG_FORMAT = 1008,
    REST_ERR_MISSING = 1009,
    REST_ERR_INCONSISTENT = 2000,
    REST_ERR_NOT_FOUND = 2001,
    REST_ERR_TOO_MANY = 2002,
    REST_ERR_TOO_FEW = 2003,
    REST_ERR_INVALID_CONFIG = 2004,
    REST_ERR_NEEDS_MEMBER = 2005,
    REST_ERR_ALREADY_EXISTS = 2006,
    REST_ERR_CONFLICT = 2007,
    REST_ERR_NO_RIGHTS = 3001,
    REST_ERR_NO_UID = 3002,
    REST_ERR_FEATURE_MISSING = 3004,
    REST_ERR_NOT_AVAILABLE = 3005,
    REST_ERR_NO_UNIQUE_UID = 3006,
    REST_ERR_DISABLED = 3007,
    REST_ERR_INTERNAL_STATE = 3012,
    REST_ERR_INTERNAL = 4000,
    REST_ERR_NO_SAMPLES = 4001,
};

constexpr bool rest_failed(rest_result result) { return result != REST_OK && result != REST_ABSENT; }

// Returns a failure to the caller.
#define REST_TRY(...) \
    do { \
        if (const rest_result tried = (__VA_ARGS__); rest_failed(tried)) \
            return tried; \
    } while (false)

// For steps that all run although one fails: `result |= step()` keeps the first failure.
constexpr void operator|=(rest_result &result, rest_result step)
{
    if (!rest_failed(result) && rest_failed(step))
        result = step;
}

void luarest_initReturnData(lua_State *L);

// Hands the error to the host and makes `code` the status, unless that is REST_ERR_INTERNAL already.
// Answers `code`, or REST_ERR_INTERNAL when the host cannot take errors. `field` may be null.
rest_result luarest_appendError(lua_State *L, rest_result code, const char *field, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

// Takes the answer of a send function of core/send.h; a failure is "send <what> payload failed".
inline rest_result report_sent(lua_State *L, bool sent, const char *field, const char *what)
{
    return sent ? REST_OK : luarest_appendError(L, REST_ERR_INTERNAL, field, "send %s payload failed", what);
}

// Pop a list into the table at `index`; an empty one becomes the host's empty-array marker.
void luarest_setList(lua_State *L, int index, const char *key);
void luarest_rawsetList(lua_State *L, int index, int n);

// Stores under `key` of the table on top a new list, which is on top while `fill` runs.
template <class Fill> void set_list(lua_State *L, const char *key, Fill fill)
{
    lua_newtable(L);
    fill();
    luarest_setList(L, -2, key);
}
void set_empty_list(lua_State *L, const char *key);

void set_nan(lua_State *L, const char *key);                 // how a missing value is shown
void set_time(lua_State *L, const char *key, uint64_t time); // its low 32 bits, or NaN for 0

// Pop the table on top into the response as its data.
rest_result respond_with_object(lua_State *L);
rest_result respond_with_list(lua_State *L);

// The data of a creation: a table with one key.
rest_result respond_with_text(lua_State *L, const char *key, std::string_view value);
