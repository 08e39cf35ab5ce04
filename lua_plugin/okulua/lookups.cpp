// Two look-ups: an id by its AIN, and a value of the router's USP data model.
#include "okulua/command.h"
#include "protocol/client/usp.h"

int pGetIDByAIN(lua_State *L)
{
    const char *ain = luaL_checkstring(L, 1);
    if (!client_initialised())
        return 0;

    if (const device_record *device = okue_list_get_device_by_ain(ain))
        luarest_pushinteger(L, device->id);
    else if (const template_record *record = okue_list_get_specificTemplate_by_ain(ain))
        luarest_pushinteger(L, record->id);
    else
        return 0;
    return 1;
}

// Each text takes the place of the one before it, so that a long answer cannot overrun the Lua stack.
static void okulua_usp_result_cb(void *context, const char *text)
{
    auto *L = static_cast<lua_State *>(context);
    lua_pop(L, 1);
    luarest_pushstring(L, text);
}

static void free_session(void *session) { oku_usp_free_session(static_cast<oku_usp_session *>(session)); }

int pUSPTest(lua_State *L)
{
    const char *path = luaL_checkstring(L, 1);
    require_initialised(L, NO_GLOBAL_DATA);
    const int32_t a = check_integer(L, 2);
    const int32_t b = check_integer(L, 3);

    lua_pushnil(L);
    oku_usp_session *session = call_adopt(oku_usp_alloc_session(okulua_usp_result_cb, L), free_session);
    if (!session)
        return 1;
    const int error = oku_usp_query(session, path, a, 0, 0, b);
    call_release(session);
    if (error != 0)
        raise_error(L, "usp errorcode %d", error);
    return 1;
}
