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

// A command that is sent only when its argument differs from what the unit's record holds.
template <class Record, class Payload>
static int change_setting(lua_State *L, const Record *(*lookup)(uint32_t), be<uint32_t> Record::*stored,
                          command_code code, be<uint32_t> Payload::*field)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t value = check_integer(L, 2);
    const Record *unit = require_record(L, lookup, id);
    const device_record *device = require_record(L, okue_list_get_device_by_id, id);

    Payload payload{};
    payload.*field = value;
    if (unit->*stored != value)
        require_sent(L, send_command(device, code, payload));
    return 0;
}

int pSetSwitchLock(lua_State *L)
{
    return change_setting(L, okue_list_get_simpleonoff_by_id, &simpleonoff_record::lock, CMD_SWITCH_LOCK,
                          &lock_payload::lock);
}

int pSetSwitchOptions(lua_State *L)
{
    return change_setting(L, okue_list_get_simpleonoff_by_id, &simpleonoff_record::power_on_mode, CMD_SWITCH_LOCK,
                          &lock_payload::power_on_mode);
}

int pSetSwitchLEDState(lua_State *L)
{
    return change_setting(L, okue_list_get_switch_by_id, &switch_record::led_state, CMD_SWITCH_LED,
                          &led_payload::state);
}
