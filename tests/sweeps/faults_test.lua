-- Every valid call is made while the platform fails under it.
local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

-- Gives each outcome to `judge`, for n = 1, 2, ... until the n-th attempt no longer comes.
local function fail_each(home, what, judge)
    local snapshot = okusim.snapshot()
    for _, call in ipairs(sweep.valid_calls(home)) do
        for n = 1, math.huge do
            okusim.fail(what, n)
            local outcome = sweep.try(snapshot, call, ("%s %d failing"):format(what, n))
            if okusim.fail(what, 0) then
                break
            end
            judge(call, n, outcome, function() return sweep.try(snapshot, call, "valid") end)
        end
    end
end

function tests.a_failed_send_is_reported(home)
    local unreported = {}
    fail_each(home, "send", function(call, n, outcome)
        unreported[#unreported + 1] = not outcome.failed and ("%s, send %d"):format(call[1], n) or nil
    end)
    lu.assertEquals(unreported, {})
end

local function command_count(outcome)
    local count = 0
    for _, message in ipairs(outcome.sent) do
        count = count + (message.type ~= 5 and 1 or 0) -- a request for fresh statistics may be lost
    end
    return count
end

function tests.no_command_is_lost_in_silence(home)
    local lost = {}
    for _, what in ipairs { "alloc", "write" } do
        fail_each(home, what, function(call, n, outcome, undisturbed)
            if not outcome.failed and command_count(outcome) < command_count(undisturbed()) then
                lost[#lost + 1] = ("%s, %s %d"):format(call[1], what, n)
            end
        end)
    end
    lu.assertEquals(lost, {})
end

function tests.with_the_socket_closed_or_no_initialisation_or_an_empty_home(home)
    for what, disturb in pairs {
        ["the socket closed"] = okusim.disconnect,
        ["before initialisation"] = function() okusim.initialised(false) end,
        ["the service applying nothing"] = function() okusim.hold(true) end,
        ["no records"] = function()
            okusim.reset()
            okusim.remove("box_master")
            okusim.remove("smarthome_defaults")
        end,
    } do
        okusim.sample()
        disturb()
        local snapshot = okusim.snapshot()
        for _, call in ipairs(sweep.valid_calls(home)) do
            sweep.try(snapshot, call, what)
        end
    end
end

return tests
