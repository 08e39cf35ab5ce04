-- How long the big lists take: scripts/run bench/lists.lua
-- The yardstick is a plain recursive Lua copy of the same result, which only builds the tables.
local fixtures = require "okusim.fixtures"
local oku = require "liboku"
local okusim = require "okusim"

local LISTS = { "get_overviewDevices", "get_overviewUnits", "GetDeviceList", "GetEnhDeviceList" }
local SIZES = { 100, 1000 }
local ROUNDS, DEVICES_PER_ROUND = 15, 4000
local DEVICES_PER_GROUP = 20

-- Every second kind has units of its own.
local KINDS = { "socket", "lamp", "thermostat", "blind", "socket", "contact", "repeater", "button", "thermostat",
    "lamp" }

local function build_home(size)
    okusim.reset()
    local members = {}
    for i = 1, size do
        local kind = KINDS[(i - 1) % #KINDS + 1]
        local device = fixtures[kind](2000 + 3 * i, "Device " .. i, { sort_index = i * 37 % size + 1 })
        members[#members + 1] = (kind == "socket" or kind == "lamp") and (device.unit or device) or nil
        if i % DEVICES_PER_GROUP == 0 then
            fixtures.group(899 + i / DEVICES_PER_GROUP, "Group " .. i, "switchable", members)
            members = {}
        end
    end
    okusim.lockstep(false)
end

local function copy(value)
    local twin = {}
    for key, each in pairs(value) do
        twin[key] = type(each) == "table" and copy(each) or each
    end
    return twin
end

local function seconds_per_call(calls, fn, ...)
    collectgarbage()
    local start = os.clock()
    for _ = 1, calls do
        fn(...)
    end
    return (os.clock() - start) / calls
end

-- The best of several rounds, taken in turns, so that a busy machine disturbs both alike.
local function measure(list, size)
    local result, listing, copying = list(), math.huge, math.huge
    assert(#okusim.errors() == 0 and #(result[1] == 0 and result[2] or result) >= size, "the list is incomplete")
    for _ = 1, ROUNDS do
        listing = math.min(listing, seconds_per_call(DEVICES_PER_ROUND / size, list))
        copying = math.min(copying, seconds_per_call(DEVICES_PER_ROUND / size, copy, result))
        okusim.sent()
    end
    return listing, copying
end

print(("%-20s %8s %9s %10s %8s %9s"):format("list", "devices", "ms/call", "us/device", "to copy", "to " .. SIZES[1]))
local first_cost = {}
for _, size in ipairs(SIZES) do
    build_home(size)
    for _, name in ipairs(LISTS) do
        local listing, copying = measure(oku[name], size)
        first_cost[name] = first_cost[name] or listing / size
        print(("%-20s %8d %9.2f %10.1f %8.2f %9.2f"):format(name, size, listing * 1e3, listing / size * 1e6,
            listing / copying, listing / size / first_cost[name]))
    end
end
