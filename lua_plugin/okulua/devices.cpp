// Commands for any device.
#include "core/triggers.h"
#include "okulua/command.h"
#include "okulua/device_order.h"
#include "protocol/payloads/device.h"

constexpr uint32_t LAST_LOCAL_ULE_ID = 899;

static const device_record *require_present_device(lua_State *L, uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    if (!device || !device->present())
        raise_invalid_device(L, id);
    return device;
}

static int rename_trigger(lua_State *L, const char *ident, const char *name)
{
    const trigger_record *trigger = okue_list_get_trigger_by_ident(ident);
    if (!trigger)
        raise_error(L, "ungültiger Identifier");
    const trigger_payload payload{.operation = TRIGGER_RENAME, .ident = ident, .name = name};
    require_sent(L, send_trigger(payload));
    return 0;
}

int pSetName(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const char *name = luaL_checkstring(L, 2);
    if (id == NO_DEVICE && lua_type(L, 1) == LUA_TSTRING)
        return rename_trigger(L, lua_tostring(L, 1), name);

    // A template has two records, and each is renamed by a command of its own.
    const device_record *device = okue_list_get_device_by_id(id);
    const name_payload payload{.name = name};
    if (names_template(id))
        require_sent(L, send_command(id, CMD_SET_NAME, payload));
    if (!device)
        raise_error(L, "ungültige device-id");
    if (device->name != name)
        require_sent(L, send_command(device, CMD_SET_NAME, payload));
    return 0;
}

int pDeleteDevice(lua_State *L)
{
    const device_record *device = require_present_device(L, okulua_get_device_id_arg(L, 1));
    if (client_initialised())
        require_sent(L, send_command(device, CMD_DELETE, delete_payload{}));
    return 0;
}

int pDoULEUpdateSearch(lua_State *L)
{
    const device_record *device = require_present_device(L, okulua_get_device_id_arg(L, 1));
    const update_search_message message{
        .header = {.type = SOCKET_MSG_ULE_UPDATE_SEARCH, .body_length = sizeof message - sizeof message.header},
        .id = device->id.get()};
    if (client_initialised())
        write_message(L, message.header);
    return 0;
}

int pGetDeviceIDByAIN(lua_State *L)
{
    const char *ain = luaL_checkstring(L, 1);
    const device_record *device = client_initialised() ? okue_list_get_device_by_ain(ain) : nullptr;
    if (!device)
        return 0;
    luarest_pushinteger(L, device->id);
    return 1;
}

int pIsLocalULEDeviceID(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    luarest_pushbool(L, id >= 1 && id <= LAST_LOCAL_ULE_ID);
    return 1;
}

int pTouchButton(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    require_initialised(L);
    require_record(L, okue_list_get_device_by_id, id, "pTouchButton");
    if (!okue_list_get_button_by_id(id))
        raise_error(L, "no button");
    require_sent(L, send_command(id, CMD_TOUCH_BUTTON, touch_payload{}));
    return 0;
}

enum sort_result { SORT_SENT, SORT_BAD_COUNT, SORT_BAD_DEVICE };

static bool is_sortable(uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    return device && !device->has(FUNCTION_GROUP);
}

// The listed devices come first, and all others follow in the order of the database.
static sort_result sort_devices(lua_State *L)
{
    const uint32_t count = okue_non_group_device_count();
    if (count == 0)
        return SORT_BAD_COUNT;
    if (!lua_istable(L, -1))
        return SORT_SENT;
    const size_t listed = lua_objlen(L, -1);
    if (listed > count)
        return SORT_BAD_COUNT;

    auto *order = call_alloc<uint32_t>(count);
    if (!order)
        raise_error(L, "Speichermangel, malloc Fehler");
    for (size_t i = 0; i < listed; i++) {
        lua_rawgeti(L, -1, int(i + 1));
        order[i] = okulua_get_device_id_arg(L, -1);
        lua_pop(L, 1);
        if (!is_sortable(order[i]))
            return SORT_BAD_DEVICE;
    }
    size_t filled = listed;
    for (const device_record *device : walk(zel_home_getcheck_next_device))
        if (filled < count && !device->has(FUNCTION_GROUP) && std::count(order, order + listed, device->id) == 0)
            order[filled++] = device->id;

    for (uint32_t i = 0; i < count; i++) {
        if (!is_sortable(order[i]))
            return SORT_BAD_DEVICE;
        auto *message = new_message<sort_payload>(L, order[i], CMD_SORT_DEVICES);
        message->fields = {.id = order[i], .position = i + 1};
        write_message(L, message->header);
    }
    return SORT_SENT;
}

int pSortDevices(lua_State *L)
{
    if (!client_initialised())
        raise_error(L, "oku socket oder !global_data.init");
    luaL_checktype(L, 1, LUA_TTABLE);
    luarest_pushinteger(L, sort_devices(L));
    return 1;
}
