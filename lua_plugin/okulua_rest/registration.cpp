#include "okulua_rest/registration.h"

#include "dbglua_json.h"
#include "okulua_rest/common/rest.h"

statistics_state global_rest_statistics_state;

enum request_dump { NO_DUMP, DUMP };

// The start and the end that all handlers share, so that a handler may return at any stack height.
static int serve(lua_State *L, rest_result (*handler)(lua_State *), request_dump dump)
{
    lua_settop(L, lua_istable(L, REQUEST) ? REQUEST : 0);
    if (dump == DUMP && lua_gettop(L) == REQUEST)
        _luarest_dumptable(L);
    luarest_initReturnData(L);

    if (client_initialised())
        handler(L);
    else
        luarest_appendError(L, REST_ERR_INTERNAL_STATE, nullptr, "global_data not init");
    lua_settop(L, RESPONSE);
    return 1;
}

#define REST(name, handler, dump) \
    static int name##_locked(lua_State *L) \
    { \
        return run_locked(L, [](lua_State *state) { return serve(state, handler, dump); }); \
    }
#include "okulua_rest/functions.def"
#undef REST

static const luaL_Reg okulua_rest_functions[] = {
#define REST(name, handler, dump) {#name, name##_locked},
#include "okulua_rest/functions.def"
    {nullptr, nullptr},
};

static void REST_init_statistics_file() { global_rest_statistics_state.device_id = 0; }

void init_oku_rest_api(lua_State *L)
{
    REST_init_statistics_file();
    luaL_register(L, "oku", okulua_rest_functions);
}
