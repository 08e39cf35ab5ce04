// The actions that only a template can have. The service, not the library, checks that the id names one; the
// template is read before the other arguments and tested where it is sent to.
#include "okulua/command.h"
#include "protocol/payloads/template.h"

static const char *optional_text(lua_State *L, int index, const char *fallback)
{
    return lua_gettop(L) >= index ? luaL_checkstring(L, index) : fallback;
}

template <class Payload>
static int send_if_initialised(lua_State *L, device_arg target, command_code code, const Payload &payload)
{
    if (client_initialised())
        require_sent(L, send_command(require_device_id(L, target), code, payload));
    return 0;
}

int pSetSwitchBackTimer(lua_State *L)
{
    const device_arg target = read_device_arg(L, 1);
    return send_if_initialised(L, target, CMD_SWITCH_BACK_TIMER, switch_back_payload{uint16_t(check_integer(L, 2))});
}

int pSetTamControl(lua_State *L)
{
    const device_arg target = read_device_arg(L, 1);
    return send_if_initialised(
        L, target, CMD_TAM_CONTROL,
        tam_payload{.machines = uint16_t(check_integer(L, 2)), .enabled = check_integer(L, 3) != 0});
}

int pSetHttpRequest(lua_State *L)
{
    const device_arg target = read_device_arg(L, 1);
    const http_payload payload{.method = check_integer(L, 2),
                               .url = luaL_checkstring(L, 3),
                               .header = optional_text(L, 4, ""),
                               .body = optional_text(L, 5, "")};
    return send_if_initialised(L, target, CMD_HTTP_REQUEST, payload);
}

int pSetDialHelperTarget(lua_State *L)
{
    const device_arg target = read_device_arg(L, 1);
    return send_if_initialised(
        L, target, CMD_DIAL_HELPER,
        dial_payload{.destination = luaL_checkstring(L, 2), .message = optional_text(L, 3, "NULL")});
}

int pSetCustomNotification(lua_State *L)
{
    const device_arg target = read_device_arg(L, 1);
    const auto channels = uint8_t(check_integer(L, 2));
    const notification_payload payload{luaL_checkstring(L, 3), luaL_checkstring(L, 4), luaL_checkstring(L, 5),
                                       channels};
    require_sent(L, send_short_command(require_device_id(L, target), CMD_CUSTOM_NOTIFICATION, payload));
    return 0;
}
