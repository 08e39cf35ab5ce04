#include "okulua_rest/common/names.h"

#include "protocol/boxenv.h"
#include "protocol/payloads/device.h"

constexpr int MAX_NAME_CHARACTERS = 39;

rest_result check_name_format_and_length(lua_State *L, const char *name)
{
    const int characters = UTF8_strlen(name);
    if (characters < 0)
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, "name", "provided name has wrong format");
    if (characters == 0)
        return luarest_appendError(L, REST_ERR_TOO_SHORT, "name", "provided name is too short");
    if (characters > MAX_NAME_CHARACTERS)
        return luarest_appendError(L, REST_ERR_TOO_LONG, "name", "provided name has too many characters");
    if (strlen(name) >= sizeof(name_text))
        return luarest_appendError(L, REST_ERR_TOO_LONG, "name", "provided name exceeds byte limit of 79");
    return REST_OK;
}

rest_result set_post_name_from_payload(lua_State *L, name_buffer &name)
{
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, REQUEST, name, "name"));
    return check_name_format_and_length(L, name) == REST_OK ? REST_OK : REST_ERR_INVALID_VALUE;
}

rest_result put_configuration_name(lua_State *L, const device_record *device)
{
    name_buffer name;
    if (luarest_get_string_from_table(L, OPTIONAL, REQUEST, name, "name") != REST_OK || device->name.equals_cut(name))
        return REST_OK;
    if (check_name_format_and_length(L, name) != REST_OK)
        return REST_OK;

    return report_sent(L, send_command(device, CMD_SET_NAME, name_payload{.name = name}), "name", "device_param.name");
}
