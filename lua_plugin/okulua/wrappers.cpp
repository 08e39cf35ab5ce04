#include "okulua/wrappers.h"

#include "core/call.h"
#include "core/log.h"

static int answer_nothing(lua_State *) { return 0; }

static int note_and_answer_nothing(lua_State *)
{
    log_debug("global data not init\n");
    return 0;
}

static int answer_zero(lua_State *L)
{
    luarest_pushinteger(L, 0);
    return 1;
}

int locking_wrapper(lua_State *L, lua_CFunction implementation) { return run_locked(L, implementation); }

int preset_query_wrapper(lua_State *L, lua_CFunction implementation)
{
    return run_locked(L, implementation, note_and_answer_nothing);
}

int preset_removal_wrapper(lua_State *L, lua_CFunction implementation)
{
    run_locked(L, implementation, answer_nothing);
    return 0;
}

int silent_wrapper(lua_State *L, lua_CFunction implementation) { return run_locked(L, implementation, answer_nothing); }

int zero_wrapper(lua_State *L, lua_CFunction implementation) { return run_locked(L, implementation, answer_zero); }
