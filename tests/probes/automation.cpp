// The exported functions for templates and presets.
#include "okulua_rest/templates/templates.h"
#include "presets/presets.h"
#include "protocol/client/templates.h"

static int member_type_name(lua_State *L)
{
    luarest_pushstring(L, helper_get_string_from_memberType(number_to_uint32(L, 1)));
    return 1;
}

// is_synced(the 120 bytes of six slots, preset type)
static int is_synced(lua_State *L)
{
    const auto *children = reinterpret_cast<const uid_text *>(lua_tostring(L, 1));
    const preset_record *record = okue_list_get_preset_by_type(number_to_uint32(L, 2));
    luarest_pushinteger(L, preset_lua_helper_common_is_preset_synced(children, record));
    return 1;
}

OKU_EXPORT int luaopen_probe_automation(lua_State *L)
{
    static const luaL_Reg FUNCTIONS[] = {{"member_type_name", member_type_name}, {"is_synced", is_synced}, {}};
    lua_newtable(L);
    luaL_register(L, nullptr, FUNCTIONS);
    return 1;
}
