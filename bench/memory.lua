-- Resident memory over a long run of mixed calls: scripts/run bench/memory.lua, from any folder.
local root = (arg[0]:match("^(.*)/[^/]*$") or ".") .. "/.."
package.path = root .. "/tests/?.lua;" .. package.path
require "liboku"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local CALLS, REPORT_EVERY = 100000, 10000

local function resident_kib()
    collectgarbage()
    local file = assert(io.open("/proc/self/status"))
    local status = file:read("*a")
    file:close()
    return tonumber(status:match("VmRSS:%s*(%d+)"))
end

local calls = sweep.valid_calls(okusim.sample())
local snapshot = okusim.snapshot()
for made = 1, CALLS do
    sweep.try(snapshot, sweep.pick(calls), "valid")
    okusim.log()
    if made % REPORT_EVERY == 0 then
        print(("%7d calls %7d KiB"):format(made, resident_kib()))
    end
end
