// The exported functions for colour lamps.
#include "okulua/lamps.h"

#include "okulua_rest/units/interfaces/color_control.h"

static int full_color(lua_State *L)
{
    luarest_pushinteger(L, help_get_full_color_supported(okue_list_get_color_control_by_id(number_to_uint32(L, 1))));
    return 1;
}

// put_color(id, object): the response, and the putter's answer.
static int put_color(lua_State *L)
{
    const device_record *unit = okue_list_get_device_by_id(number_to_uint32(L, 1));
    lua_remove(L, 1);
    luarest_initReturnData(L);
    lua_pushvalue(L, REQUEST);
    const rest_result answer = put_unit_colorControlInterface(L, unit);
    lua_pop(L, 1);
    luarest_pushinteger(L, answer);
    return 2;
}

OKU_EXPORT int luaopen_probe_lamps(lua_State *L)
{
    static const luaL_Reg FUNCTIONS[] = {{"full_color", full_color}, {"put_color", put_color}, {}};
    lua_newtable(L);
    luaL_register(L, nullptr, FUNCTIONS);
    return 1;
}
