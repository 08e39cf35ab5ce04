return function(home)
    local group, socket = home.light_group, home.socket
    return {
        { "get_overviewGroups" },
        { "get_overviewGroup", { UID = home.blind_group.uid } },
        { "get_configurationGroup", { UID = group.uid } },
        { "put_configurationGroup", {
            UID = group.uid, name = "Evening", onOffMasterUid = socket.uid,
            memberUnitUids = { socket.uid, home.grouped_socket.uid },
        } },
        { "post_configurationGroup", { name = "Upstairs", memberUnitUids = { home.grouped_socket.uid, socket.uid } } },
        { "delete_configurationGroup", { UID = group.uid } },
        { "EditDeviceGroup", home.grouped_socket.id, "Upstairs" },
        { "EditDeviceGroup", home.grouped_socket.id, "" },
        { "SetGroupMasterDevice", group.id, socket.id },
        { "SetTemplateMasterDevice", 60001, socket.id },
        { "SetGroupTemperatureControl", group.id, 1, home.repeater.id, 1, 220, 180 },
    }
end
