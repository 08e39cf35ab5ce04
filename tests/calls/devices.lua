-- Valid calls in the sample home, { function name, arguments... }, from which the sweeps start.
return function(home)
    local socket = home.socket.uid
    return {
        { "get_overviewDevices" },
        { "get_overviewDevice", { UID = home.lamp.uid } },
        { "get_configurationDevice", { UID = home.button.uid } },
        { "put_configurationDevice", { UID = socket, name = "Kettle", pushMail = {
            enabled = true, recipient = "me@example.org", units = {
                { unitUid = socket, eventDrivenEnabled = true, intervalDriven = "daily" },
                { unitUid = socket, powerStatisticsContent = "day" },
            },
        } } },
        { "delete_configurationDevice", { UID = home.lamp.uid } },
        { "get_overviewUnits" },
        { "get_overviewUnit", { UID = socket } },
        { "get_configurationUnit", { UID = socket } },
        { "get_overviewUnits_childs", { UID = home.motion_sensor.uid } },
        { "get_configurationUnits_childs", { UID = home.motion_sensor.uid } },
        { "put_configurationUnit", { UID = socket, name = "Kettle" } },
        { "SetSwitchOnOff", home.socket.id, 1 },
        { "SetSimpleOnOff", socket, 0 },
        { "BoxmoveDECTPrepare" },
    }
end
