// The exported names of zone types and subscription states.
#include "core/radio_bases.h"
#include "okulua_rest/geofence/geofence.h"

#include <span>

static void set_names(lua_State *L, const char *key, std::span<const char *const> names)
{
    set_table(L, key, [&] {
        for (const char *name : names)
            append_text(L, name);
    });
}

OKU_EXPORT int luaopen_probe_name_tables(lua_State *L)
{
    lua_newtable(L);
    set_names(L, "zone_types", zone_type_string);
    set_names(L, "subscription_states", subscriptionState_string);
    return 1;
}
