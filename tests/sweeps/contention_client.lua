-- contention_client.lua ROUNDS SOCKET_ID: one of the clients of contention_test.lua.
local oku = require "liboku"

local rounds, socket = tonumber(arg[1]), tonumber(arg[2])

-- A freed record reads as bytes above 127, and no text in this home has one.
local function check_texts(value)
    if type(value) == "table" then
        for _, inner in pairs(value) do
            check_texts(inner)
        end
    elseif type(value) == "string" then
        assert(not value:find("[\128-\255]"), "garbage in a list")
    end
end

for round = 1, rounds do
    for _, list in ipairs { "get_overviewDevices", "get_overviewUnits" } do
        local response = oku[list]()
        assert(response[1] == 0 and #response[2] > 0, list)
        check_texts(response[2])
    end
    check_texts(oku.GetDeviceList())
    check_texts(oku.GetEnhDeviceList())
    oku.SetSwitchOnOff(socket, round % 2)
end
io.write("ok")
