// Commands for power meters.
#include "okulua/command.h"
#include "protocol/payloads/meter.h"

// Each of the two commands checks that the id names a meter, then sends the device one message.
// The reset raises for an unknown id, while the observer returns no values when the client is not
// initialised.
int pResetSwitchEnergyStat(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    require_record(L, okue_list_get_multimeter_by_id, id);
    const device_record *device = require_record(L, okue_list_get_device_by_id, id);
    require_sent(L, send_command(device, CMD_RESET_ENERGY_STATS, energy_reset_payload{}));
    return 0;
}

int pSetPowerObserve(lua_State *L)
{
    // Indexed by the mode from Lua: 0 and 3 both send code 0, 1 sends 2 and 2 sends 5.
    static constexpr uint8_t MODE_CODES[] = {0, 2, 5, 0};
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t mode = check_integer(L, 2);
    const uint32_t minutes = check_integer(L, 3);
    const uint32_t limit = check_integer(L, 4);
    const int32_t action = check_integer(L, 5);
    if (!client_initialised())
        return 0;

    if (!okue_list_get_multimeter_by_id(id))
        raise_error(L, "%s kein PL7Y5 oder ungueltige Device-ID %d", __func__, int(id));
    // Must come before MODE_CODES is indexed. A negative mode has wrapped to a huge unsigned
    // number and fails here too.
    if (mode >= std::size(MODE_CODES))
        raise_error(L, "%s false Mode %d > 3", __func__, int(mode));
    if (action > UINT8_MAX)
        raise_error(L, "%s false Action %d > 255", __func__, action);
    // Keeps minutes * 60 within 32 bits: 71582788 minutes still fit, 71582789 do not.
    luaL_argcheck(L, minutes <= UINT32_MAX / 60, 3, "duration out of range");

    const observe_payload payload{
        .mode = MODE_CODES[mode], .action = uint8_t(action), .seconds = minutes * 60, .limit = limit};
    require_sent(L, send_command(id, CMD_POWER_OBSERVE, payload));
    return 0;
}
