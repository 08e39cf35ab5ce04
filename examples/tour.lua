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
print(socket.name .. " is now " .. (okusim.get("simpleonoff", { id = 16 }).state == 1 and "on" or "off"))
