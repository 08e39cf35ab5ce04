-- A walk through the sample home: scripts/run
local oku = require "liboku"
local okusim = require "okusim"

local function data_of(response)
    assert(response[1] == 0, "REST error " .. response[1])
    return response[2]
end

print("Devices")
local socket
for _, device in ipairs(data_of(oku.get_overviewDevices())) do
    print(("  %-16s %-15s %s"):format(device.name, device.productName, device.isConnected and "" or "(not connected)"))
    socket = device.name == "Coffee machine" and device or socket
end

-- A command only reaches the service; its effect shows a moment later.
oku.SetSwitchOnOff(socket.UID, 1)
okusim.settle()
print(socket.name .. " is now " .. (oku.GetSimpleOnOff(socket.UID).State == 1 and "on" or "off"))

-- The same through the REST interface, for the lamp's one unit.
local lamp = { UID = "00100 0000400-1" }
lamp.interfaces = { levelControlInterface = { level = 30 }, colorControlInterface = { colorTemperature = 3000 } }
data_of(oku.put_overviewUnit(lamp))
okusim.settle()
lamp = data_of(oku.get_overviewUnit { UID = lamp.UID })
print(("%s shines at %d %% and %d K"):format(lamp.name, lamp.interfaces.levelControlInterface.level,
    lamp.interfaces.colorControlInterface.colorTemperature))

-- Timers are part of a unit's configuration.
data_of(oku.put_configurationUnit {
    UID = socket.UID, timer = { timerMode = "daily", daily = { turnOn = { time = 6 * 60 + 30 } } },
})
okusim.settle()
print(socket.name .. " runs on a " .. oku.GetSwitchTimer(socket.UID).EnabledTimer .. " timer")

-- Both interfaces see the same thermostat: the commands count half degrees, the REST interface degrees.
oku.ModifyHKRTSoll(20, 3)
okusim.settle()
local heater = data_of(oku.get_overviewUnit { UID = oku.GetDevice(20).UID })
print(("%s is set to %.1f °C"):format(heater.name, heater.interfaces.thermostatInterface.setPointTemperature.celsius))

-- A creation waits for the service, so the new group can be read at once.
local group = data_of(oku.post_configurationGroup { name = "Study", memberUnitUids = { socket.UID, lamp.UID } })
group = data_of(oku.get_overviewGroup(group))
print(("The group %s has %d members"):format(group.name, #group.memberUnitUids))

-- A template stores actions for its members, to be applied later.
local template = data_of(oku.post_configurationTemplate {
    name = "Lights out",
    template = { memberType = "onOff", memberUnitUids = { lamp.UID },
        interfaces = { onOffInterface = { controlMode = "off" } } },
})
data_of(oku.post_overviewTemplate { UID = template.UID, triggerEvent = true })
okusim.settle()
lamp = data_of(oku.get_overviewUnit { UID = lamp.UID })
print(("After \"Lights out\" %s is %s"):format(lamp.name, lamp.interfaces.onOffInterface.active and "on" or "off"))
