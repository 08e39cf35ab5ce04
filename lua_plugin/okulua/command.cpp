#include "okulua/command.h"

#include "core/devices.h"

#include <algorithm>

device_arg read_device_arg(lua_State *L, int index)
{
    if (lua_isnumber(L, index)) // a number, or a text that Lua reads as one: an id, not an AIN
        return {.id = uint32_t(check_integer(L, index)), .given = device_arg::NUMBER};
    if (lua_type(L, index) != LUA_TSTRING)
        return {};
    const device_record *device = okue_list_get_device_by_ain(lua_tostring(L, index));
    return {.id = device ? device->id.get() : NO_DEVICE, .given = device_arg::AIN};
}

uint32_t okulua_get_device_id_arg(lua_State *L, int index) { return read_device_arg(L, index).id; }

uint32_t require_device_id(lua_State *L, device_arg device)
{
    if ((device.id == NO_DEVICE && device.given != device_arg::NUMBER) || device.id > UINT16_MAX)
        raise_invalid_device(L, device.id);
    return device.id;
}

void raise_no_number(lua_State *L, int index)
{
    luaL_typerror(L, index, HOST_HAS_INTEGERS ? "integer" : "number");
    __builtin_unreachable();
}

int32_t check_integer(lua_State *L, int index)
{
    if (!lua_isnumber(L, index))
        raise_no_number(L, index);
    const auto value = number_to_integer(L, index);
    if (!value)
        luaL_typerror(L, index, "integer"); // "integer expected, got number" or "got string", as on the router
    return value.value_or(0);
}

int32_t cut_integer(lua_State *L, int index)
{
    luaL_checknumber(L, index);
    const auto word = number_to_word(L, index);
    luaL_argcheck(L, word, index, "number has no 32-bit integer representation");
    return int32_t(word.value_or(0)); // 2^31 .. 2^32-1 keep their low 32 bits
}

void help_get_integer_from_table(lua_State *L, bool required, int index, uint32_t *out, const char *key)
{
    lua_getfield(L, index, key);
    if (lua_isnumber(L, -1)) {
        const auto word = number_to_rounded_word(L, -1);
        if (!word)
            raise_error(L, "%s out of range", key);
        *out = *word;
    } else if (required) {
        raise_error(L, "%s not present", key);
    }
    lua_pop(L, 1);
}

bool okulua_device_is_real(const device_record *device) { return device && !device_is_template(device); }

bool names_template(uint32_t id) { return is_template_id(id) || device_is_template(okue_list_get_device_by_id(id)); }

void require_initialised(lua_State *L, const char *text)
{
    if (!client_initialised())
        raise_error(L, "%s", text);
}

void raise_invalid_device(lua_State *L, uint32_t id, const char *function)
{
    if (function)
        raise_error(L, "%s ungueltige Device-ID %d", function, int(id));
    raise_error(L, "ungueltige Device-ID %d", int(id));
}

void require_thermostat_or_template(lua_State *L, uint32_t id)
{
    if (!names_template(id) && !(okue_list_get_device_by_id(id) && okue_list_get_hkr_by_id(id)))
        raise_invalid_device(L, id);
}

void require_sent(lua_State *L, bool sent)
{
    if (!sent)
        raise_error(L, "oku_extiface_send_payload failed, errno: %d", errno);
}

void *new_payload(lua_State *L, size_t length)
{
    void *block = call_alloc_bytes(length, 1);
    if (!block)
        raise_error(L, "payload calloc error");
    return block;
}

void *new_message_block(lua_State *L, uint32_t id, command_code code, size_t length, size_t room)
{
    struct message_head {
        socket_message header;
        command_address address;
    };
    auto *head = static_cast<message_head *>(call_alloc_bytes(sizeof(message_head) + room, 1));
    if (!head)
        raise_error(L, "Speichermangel, malloc Fehler");
    head->header = {.type = SOCKET_MSG_COMMAND, .body_length = sizeof(command_address) + length};
    head->address = {.id = id, .code = code};
    return head;
}

void write_message(lua_State *L, const socket_message &message)
{
    if (!send_socket_message(message))
        raise_error(L, "oku socket write failed");
    call_release(&message);
}

void require_argument_count(lua_State *L, std::initializer_list<int> counts, count_error error)
{
    const int given = lua_gettop(L);
    if (std::find(counts.begin(), counts.end(), given) == counts.end())
        raise_error(L, error.text(), given);
}

void require_socket_and_arguments(lua_State *L, int count)
{
    require_initialised(L, NO_SOCKET);
    require_argument_count(L, count, NO_SOCKET);
}

size_t check_device_count(lua_State *L, int index)
{
    const size_t count = lua_objlen(L, index);
    if (count > UINT8_MAX)
        raise_error(L, "ungueltiger devicecount %zu", count);
    return count;
}

const device_record *require_listed_device(lua_State *L, uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    if (!device)
        raise_error(L, "device %d nicht gefunden", int(id));
    return device;
}
