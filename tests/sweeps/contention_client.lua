-- contention_client.lua ROUNDS SOCKET_ID CLIENT: one of the clients of contention_test.lua. Its switch
-- commands carry CLIENT and the round, so that the test can check that each arrived whole and in order.
-- Writes "ok" and the number of calls that it made.
-- contention_client.lua killed: takes the mutex in a REST call, and is killed while it holds it.
local oku = require "liboku"

if arg[1] == "killed" then
    oku.get_overviewDevice(setmetatable({}, { __index = function()
        io.write("locked")
        io.flush()
        os.execute("kill -9 $PPID")
        io.write(", survived")
    end }))
    return
end

local rounds, socket, client = tonumber(arg[1]), tonumber(arg[2]), tonumber(arg[3])
local ROUND_BITS = 2 ^ 16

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

local calls = 0
for round = 1, rounds do
    for _, list in ipairs { "get_overviewDevices", "get_overviewUnits" } do
        local response = oku[list]()
        assert(response[1] == 0 and #response[2] > 0, list)
        check_texts(response[2])
    end
    check_texts(oku.GetDeviceList())
    check_texts(oku.GetEnhDeviceList())
    oku.SetSwitchOnOff(socket, client * ROUND_BITS + round)
    calls = calls + 5
end
io.write("ok ", calls)
