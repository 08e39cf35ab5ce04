// The actions that only a template can have. The service, not the library, checks that the id names one.
#include "okulua/command.h"
#include "protocol/payloads/template.h"

static const char *optional_text(lua_State *L, int index, const char *fallback)
{
    return lua_gettop(L) >= index ? luaL_checkstring(L, index) : fallback;
}

// The id of argument 1, read before the other arguments as okulua_get_device_id_arg reads it, and tested when it is
// sent to. It travels in 16 bits and is never looked up, so a larger one must not become another template's.
static uint32_t template_id(lua_State *L, uint32_t id)
{
    if (require_device_id(L, 1, id) > UINT16_MAX)
        raise_invalid_device(L, id);
    return id;
}

template <class Payload>
static int send_if_initialised(lua_State *L, uint32_t id, command_code code, const Payload &payload)
{
    if (client_initialised())
        require_sent(L, send_command(template_id(L, id), code, payload));
    return 0;
}

int pSetSwitchBackTimer(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return send_if_initialised(L, id, CMD_SWITCH_BACK_TIMER, switch_back_payload{uint16_t(check_integer(L, 2))});
}

int pSetTamControl(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return send_if_initialised(
        L, id, CMD_TAM_CONTROL,
        tam_payload{.machines = uint16_t(check_integer(L, 2)), .enabled = check_integer(L, 3) != 0});
}

int pSetHttpRequest(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const http_payload payload{.method = check_integer(L, 2),
                               .url = luaL_checkstring(L, 3),
                               .header = optional_text(L, 4, ""),
                               .body = optional_text(L, 5, "")};
    return send_if_initialised(L, id, CMD_HTTP_REQUEST, payload);
}

int pSetDialHelperTarget(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return send_if_initialised(
        L, id, CMD_DIAL_HELPER,
        dial_payload{.destination = luaL_checkstring(L, 2), .message = optional_text(L, 3, "NULL")});
}

int pSetCustomNotification(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const auto channels = uint8_t(check_integer(L, 2));
    const notification_payload payload{luaL_checkstring(L, 3), luaL_checkstring(L, 4), luaL_checkstring(L, 5),
                                       channels};
    require_sent(L, send_short_command(template_id(L, id), CMD_CUSTOM_NOTIFICATION, payload));
    return 0;
}
