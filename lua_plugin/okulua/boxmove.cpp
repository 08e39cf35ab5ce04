// Moving the DECT devices to another router.
#include "okulua/command.h"
#include "protocol/client/catalogue.h"
#include "protocol/client/radio.h"

int pBoxmoveDECTPrepare(lua_State *L)
{
    if (!okue_boxmove_dect_prepare())
        raise_error(L, "okue_boxmove_dect_prepare failed, errno: %d", errno);
    return 0;
}

static void read_rfpi(lua_State *L, uint8_t *rfpi, size_t length)
{
    if (!lua_istable(L, 1)) {
        memcpy(rfpi, lua_tostring(L, 1), length);
        return;
    }
    for (size_t i = 0; i < length; i++) {
        lua_rawgeti(L, 1, int(i) + 1);
        luaL_argcheck(L, lua_isnumber(L, -1) && number_to_word(L, -1), 1, "list of integers expected");
        rfpi[i] = uint8_t(number_to_uint32(L, -1));
        lua_pop(L, 1);
    }
}

// What is no RFPI still goes to the client library, without a buffer, and is refused there.
int pBoxmoveDECT(lua_State *L)
{
    const bool readable = lua_type(L, 1) == LUA_TSTRING || lua_istable(L, 1);
    const size_t length = readable ? lua_objlen(L, 1) : 0;
    uint8_t *rfpi = readable && length <= RFPI_SIZE ? call_alloc<uint8_t>(RFPI_SIZE) : nullptr;
    if (rfpi)
        read_rfpi(L, rfpi, length);

    if (!okue_boxmove_dect_rfpi(rfpi, length))
        raise_error(L, "okue_boxmove_dect_rfpi failed, errno: %d", errno);
    return 0;
}
