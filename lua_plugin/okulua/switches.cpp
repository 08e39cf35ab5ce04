// Commands for switches and sockets.
#include "okulua/command.h"
#include "protocol/payloads/switch.h"

int pSetSwitchOnOff(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int32_t state = check_integer(L, 2);
    require_initialised(L);

    const device_record *device = require_record(L, okue_list_get_device_by_id, id, "SetSwitchOnOff");
    if (okulua_device_is_real(device) && !okue_list_get_simpleonoff_by_id(id))
        return 0;

    require_sent(L, send_command(id, CMD_SWITCH_ON_OFF, on_off_payload{.state = state}));
    return 0;
}
