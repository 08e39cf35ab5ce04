// Commands for the members, the master and the temperature control of a group.
#include "core/log.h"
#include "okulua/timers.h"
#include "protocol/payloads/group.h"

// False when the device's group hash names no group.
static bool leave_group(lua_State *L, const device_record *device)
{
    const device_record *group = okue_list_get_groupdevice_by_grouphash(device->group_hash);
    if (group)
        require_sent(L, send_command(device, CMD_GROUP, group_change(GROUP_REMOVE_MEMBER, group, device)));
    return group != nullptr;
}

static void edit_device_group(lua_State *L, const device_record *device, const name_text &name)
{
    const uint32_t hash = device->group_hash;
    if (name.empty()) {
        if (hash != 0 && !leave_group(L, device))
            log_debug("device->group_hash %d present, group not found", int(hash));
        return;
    }

    const device_record *group = okue_list_get_groupdevice_by_name(name.terminated());
    if (hash != 0 && group && group->group_hash == hash)
        return;
    if (hash != 0 && !leave_group(L, device))
        log_debug("device->basicdevice.group_hash %d present, group not found", int(hash));
    require_sent(L, send_command(device, CMD_GROUP, group_addition(name, group, device)));
}

int pEditDeviceGroup(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const name_text name = luaL_checkstring(L, 2);
    require_initialised(L);

    const device_record *device = okue_list_get_device_by_id(id);
    if (!device)
        raise_error(L, "ungültige device-id");
    edit_device_group(L, device, name);
    return 0;
}

int pSetGroupMasterDevice(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const device_arg master_arg = read_device_arg(L, 2);
    require_initialised(L);

    const device_record *group = okue_list_get_device_by_id(id);
    if (!group)
        raise_error(L, "SetGroupMasterDevice ungueltige Device-ID %d oder MasterID", int(id));
    // Only a number names no master: a mistyped AIN must not remove the group's.
    if (is_unknown_ain(master_arg))
        raise_error(L, "SetGroupMasterDevice ungueltige Device-ID %d oder MasterID", int(master_arg.id));
    const device_record *master = okue_list_get_device_by_id(master_arg.id);
    if (master && !master->present())
        master = nullptr;
    require_sent(L, send_command(group, CMD_GROUP, group_change(GROUP_SET_MASTER, group, master)));
    return 0;
}

int pSetTemplateMasterDevice(lua_State *L)
{
    const device_arg target = read_device_arg(L, 1);
    const device_record *master = okue_list_get_device_by_id(okulua_get_device_id_arg(L, 2));
    if (!master)
        raise_error(L, "Master device not found");
    require_sent(L, send_short_command(require_device_id(L, target), CMD_MASTER_UNIT, uid_text(master->ain.view())));
    return 0;
}

int pSetGroupTemperatureControl(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const auto enabled = uint8_t(check_integer(L, 2));
    const device_arg sensor = read_device_arg(L, 3);
    const auto heating = uint8_t(check_integer(L, 4));
    const auto upper_threshold = int16_t(check_integer(L, 5));
    const auto lower_threshold = int16_t(check_integer(L, 6));
    require_initialised(L);
    // The group is judged before its sensor. Only a number names no sensor: a mistyped AIN must not leave the
    // group's control without its sensor.
    require_record(L, okue_list_get_device_by_id, id);
    if (is_unknown_ain(sensor))
        raise_error(L, "SetGroupTemperatureControl failed: TempSensorId %d", int(sensor.id));

    okulua_send_group_temperature_control(L, id, enabled, sensor.id, heating, upper_threshold, lower_threshold);
    return 0;
}
