// The module entry: the one place that knows both interfaces.
#include "core/log.h"
#include "okulua/registration.h"
#include "okulua_rest/registration.h"
#include "protocol/client.h"

#include <cstdlib>
#include <ctime>

OKU_EXPORT int luaopen_liboku(lua_State *L)
{
    open_log();
    okulua_state.device_id = 0;
    okue_init();
    srand(unsigned(time(nullptr)));
    luaL_register(L, "oku", okulua_functions);
    init_oku_rest_api(L);
    return 1;
}
