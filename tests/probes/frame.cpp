// The frame's own defences, driven by implementations and builders that misbehave on purpose.
#include "core/hex.h"
#include "okulua/wrappers.h"
#include "okulua_rest/common/rest.h"

// wrapped(form): calls, through that form of wrapper, an implementation that answers "ran".
static int wrapped(lua_State *L)
{
    static const char *const NAMES[] = {"locking", "preset_query", "preset_removal", "silent", "zero", nullptr};
    static constexpr decltype(&locking_wrapper) FORMS[] = {locking_wrapper, preset_query_wrapper,
                                                           preset_removal_wrapper, silent_wrapper, zero_wrapper};
    return FORMS[luaL_checkoption(L, 1, nullptr, NAMES)](L, [](lua_State *state) {
        lua_pushliteral(state, "ran");
        return 1;
    });
}

// build(fault): the response of a handler whose builder commits that fault.
static int build(lua_State *L)
{
    const char fault = luaL_checkstring(L, 1)[0];
    lua_settop(L, 0);
    luarest_initReturnData(L);
    if (fault == 't')
        lua_pushboolean(L, true);
    begin_object(L, HERE);
    REST_BUILD(L, lua_settop(L, lua_gettop(L) + (fault == '+') - (fault == '-')));
    set_bool(L, "built", true);
    respond_with_object(L);
    return 1;
}

// raised(message): the error of an implementation that raises the message as it stands.
static int raised(lua_State *L)
{
    return locking_wrapper(L, [](lua_State *state) { return lua_error(state); });
}

// owns_block(): whether an implementation that a locked wrapper runs may own a block, and whether code outside
// one may.
static int owns_block(lua_State *L)
{
    const bool outside = call_alloc<uint32_t>() != nullptr;
    lua_settop(L, 0);
    const int results = locking_wrapper(L, [](lua_State *state) {
        lua_pushboolean(state, call_alloc<uint32_t>() != nullptr);
        return 1;
    });
    lua_pushboolean(L, outside);
    return results + 1;
}

static int mac_text(lua_State *L)
{
    char out[18];
    REST_set_maca_string_from_byteArray(reinterpret_cast<const uint8_t *>(luaL_checkstring(L, 1)), out);
    lua_pushstring(L, out);
    return 1;
}

OKU_EXPORT int luaopen_probe_frame(lua_State *L)
{
    static const luaL_Reg FUNCTIONS[] = {{"wrapped", wrapped}, {"build", build},           {"mac_text", mac_text},
                                         {"raised", raised},   {"owns_block", owns_block}, {}};
    lua_newtable(L);
    luaL_register(L, nullptr, FUNCTIONS);
    return 1;
}
