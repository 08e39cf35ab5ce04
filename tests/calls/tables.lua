-- Valid calls of the command interface's device and unit functions.
return function(home)
    local socket = home.socket.id
    local calls = {
        { "GetDeviceList" }, { "GetEnhDeviceList", 0 }, { "GetEnhDeviceList", 1 }, { "GetSwitchDevicesPower" },
        { "GetDevice", home.lamp.unit.id }, { "GetEnhDevice", socket }, { "GetDeviceIDByAIN", home.socket.uid },
        { "IsLocalULEDeviceID", socket }, { "SetName", socket, "Kettle" }, { "DeleteDevice", socket },
        { "DoULEUpdateSearch", socket }, { "SortDevices", { home.lamp.id, home.socket.uid } },
        { "TouchButton", home.button.unit.id }, { "GetZELButtonScreenConfig", home.display.id },
        { "GetMultimeterWithoutRefresh", socket }, { "GetObserve", socket }, { "SetPowerObserve", socket, 1, 5, 90, 1 },
        { "ResetSwitchEnergyStat", socket }, { "SetSwitchLock", socket, 4 }, { "SetSwitchLEDState", socket, 3 },
        { "SetSwitchOptions", socket, 0 }, { "SetSimpleOnOffOptions", socket, 0 },
        { "SetSimpleOnOffPowerOn", socket, 0 },
        { "GetSwitchStandbyOffRule", socket }, { "SetSwitchStandbyOffRule", socket, 500, 60 },
        { "GetSwitchOverloadOffRule", socket }, { "SetSwitchOverloadOffRule", socket, 200000, 20 },
        { "GetSwitchCountdownRule", socket }, { "GetSimpleOnOffCountdownRule", socket },
        { "SetSwitchCountdownRule", socket, 1, 600 },
    }
    for _, kind in ipairs {
        { "HKR", home.thermostat }, { "Smartmeter", home.smartmeter.unit }, { "Alert", home.contact.unit },
        { "Blind", home.blind.unit }, { "Temperature", home.display }, { "Humidity", home.display },
        { "Illuminance", home.motion_sensor.units[2] }, { "ETSIUnit", home.lamp.unit }, { "Button", home.button.unit },
        { "SimpleOnOff", home.socket }, { "LevelControl", home.lamp.unit }, { "ColorControl", home.light_group },
        { "ETSIDevice", home.motion_sensor }, { "Switch", home.socket }, { "Microphone", home.socket },
        { "ZELButton", home.display }, { "Multimeter", home.socket }, { "Group", home.light_group },
    } do
        calls[#calls + 1] = { "Get" .. kind[1], kind[2].id }
        calls[#calls + 1] = { "Get" .. kind[1] .. "List" }
    end
    return calls
end
