#include "okulua_rest/common/stack_check.h"

#include <cstdio>

char function_name_STACKCHECK[500];

static void report(lua_State *L, call_site site, const char *field)
{
    snprintf(function_name_STACKCHECK, sizeof function_name_STACKCHECK, "%s %d", site.function, site.line);
    luarest_appendError(L, REST_ERR_INTERNAL, field, "%s", function_name_STACKCHECK);
}

void check_stack_types(lua_State *L, call_site site)
{
    for (int slot = 1; slot <= lua_gettop(L);) {
        if (lua_istable(L, slot)) {
            slot++;
        } else {
            lua_remove(L, slot);
            report(L, site, "lua stack type error");
        }
    }
}

void check_stack_size(lua_State *L, call_site site, int height)
{
    if (lua_gettop(L) == height)
        return;
    while (lua_gettop(L) < height)
        lua_newtable(L);
    lua_settop(L, height);
    report(L, site, "lua stack size error");
}

void begin_object(lua_State *L, call_site site, int expected_keys)
{
    luarest_newtable(L, expected_keys);
    check_stack_types(L, site);
}
