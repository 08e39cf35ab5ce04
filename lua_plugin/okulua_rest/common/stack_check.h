// A builder adds keys to the table on top and leaves the stack as it was. One that does not costs
// the response its status, but never the handler its stack layout.
#pragma once

#include "core/log.h"
#include "okulua_rest/common/response.h"
#include "protocol/linkage.h"

OKU_EXPORT char function_name_STACKCHECK[500]; // the text of the latest failed check

void check_stack_types(lua_State *L, call_site site); // removes what is no table
void check_stack_size(lua_State *L, call_site site, int height);

template <class Builder> void run_builder(lua_State *L, call_site site, Builder builder)
{
    const int height = lua_gettop(L);
    builder();
    check_stack_size(L, site, height);
}

#define REST_BUILD(L, ...) run_builder(L, HERE, [&] { __VA_ARGS__; })

// Stores under `key` a new table, which the builder `fill` fills.
template <class Fill> void set_checked_table(lua_State *L, call_site site, const char *key, Fill fill)
{
    set_table(L, key, [&] { run_builder(L, site, fill); });
}

// Pushes the table of a new object, for a handler: below it there must be nothing but tables.
void begin_object(lua_State *L, call_site site, int expected_keys = 0);
