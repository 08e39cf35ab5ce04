-- statistics_reentry_client.lua WAY OUTER INNER: reads the statistics of unit OUTER while Lua code that
-- runs inside that read reads those of unit INNER, the way WAY says:
--   error_append  the host's error report reads INNER through the REST interface (OUTER, INNER: UIDs);
--   finalizer     a finalizer reads INNER's energy of the last day, at every allocation of the command
--                 interface's week getter (OUTER, INNER: ids).
-- Writes "ok N" when both reads show what they show as calls of their own, N being how often the inner
-- read ran inside the outer one. A crash writes no "ok".
package.path = "tests/?.lua;" .. package.path
require "liboku"
local response = require "response"
local support = require "support"
local shown = support.shown

local way, outer, inner = arg[1], arg[2], arg[3]

local readers = {
    error_append = {
        outer = function() return oku.get_overviewUnit { UID = outer } end,
        inner = function() return oku.get_overviewUnit { UID = inner } end,
    },
    finalizer = {
        outer = function() return oku.GetSwitchEnergyStatWeekValues(tonumber(outer)) end,
        inner = function() return oku.GetSwitchEnergyStat24hValues(tonumber(inner)) end,
    },
}
local read = assert(readers[way], way)

local expected = { outer = shown(read.outer()), inner = shown(read.inner()) }
local inside, inner_reads, wrong, stop = false, 0, nil, function() end

local function read_inner()
    if not inside then
        return
    end
    inside = false -- not again from within the inner read
    local result = shown(read.inner())
    inside = true
    inner_reads = inner_reads + 1
    if result ~= expected.inner then
        wrong = "inner read " .. result
    end
end

if way == "error_append" then
    local append = response.error_append
    response.error_append = function(record)
        read_inner()
        append(record)
    end
else
    stop = support.finalizer_chain(read_inner) -- the finalizers run at every allocation of the read
end

inside = true
local outcome = read.outer()
inside = false
stop()
local result = shown(outcome)

if result ~= expected.outer then
    wrong = "outer read " .. result .. "\nexpected   " .. expected.outer
end
io.write(wrong or ("ok " .. inner_reads))
