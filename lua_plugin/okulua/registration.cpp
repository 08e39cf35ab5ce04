#include "okulua/registration.h"

#include "okulua/command.h"
#include "okulua/wrappers.h"

statistics_state okulua_state;

#define COMMAND(name, form) \
    static int name##_locked(lua_State *L) { return form##_wrapper(L, p##name); }
#define ALIAS(name, other)
#define UNLOCKED(name)
#include "okulua/functions.def"
#undef COMMAND
#undef ALIAS
#undef UNLOCKED

const luaL_Reg okulua_functions[] = {
#define COMMAND(name, form) {#name, name##_locked},
#define ALIAS(name, other) {#name, other##_locked},
#define UNLOCKED(name) {#name, p##name},
#include "okulua/functions.def"
    {nullptr, nullptr},
};
