// Moving the DECT devices to another router.
#include "okulua/command.h"
#include "protocol/client/catalogue.h"

int pBoxmoveDECTPrepare(lua_State *L)
{
    if (!okue_boxmove_dect_prepare())
        raise_error(L, "okue_boxmove_dect_prepare failed, errno: %d", errno);
    return 0;
}
