-- What the tests of the REST timers share.
local okusim = require "okusim"
local t = require "support"
local timers = require "okusim.timers"
local u32 = require("okusim.bytes").u32

local support = {}

function support.put(unit, timer)
    return oku.put_configurationUnit { UID = unit.uid, timer = timer }
end

function support.get(unit)
    local timer = t.ok(oku.get_configurationUnit { UID = unit.uid }).timer
    okusim.sent() -- requests for fresh statistics
    return timer
end

function support.timer_command(unit, mode, state, entries, code)
    return t.command(unit.id, code or 16, { [0] = timers.fields(mode, state, entries) })
end

function support.countdown_command(unit, seconds, action)
    return t.command(unit.id, 37, {
        [4] = u32(1) .. u32(2) .. u32(1) .. u32(3), [24] = u32(seconds or 0) .. u32(15) .. u32(action or 0),
    })
end

return support
