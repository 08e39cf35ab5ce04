-- Every valid call is made while the platform fails under it.
local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

-- Gives each outcome to `judge`, for n = 1, 2, ... until the n-th attempt no longer comes. `mend`, if
-- given, undoes what the fault left behind. With `sparsely`, n grows by a quarter of itself past 8,
-- for the faults that may strike at any of the thousands of lookups of a list. The fault must strike
-- somewhere, or nothing was tried.
local function fail_each(home, what, judge, mend, sparsely)
    local snapshot, struck = okusim.snapshot(), 0
    for _, call in ipairs(sweep.valid_calls(home)) do
        local n = 0
        while true do
            n = n + (sparsely and sweep.long_run == 0 and math.max(1, math.floor(n / 4) - 1) or 1)
            okusim.fail(what, n)
            local outcome = sweep.try(snapshot, call, ("%s %d failing"):format(what, n))
            local missed = okusim.fail(what, 0)
            if mend then
                mend()
            end
            if missed then
                break
            end
            struck = struck + 1
            judge(call, n, outcome, function() return sweep.try(snapshot, call, "valid") end)
        end
    end
    lu.assertTrue(struck > 0, what .. " never failed")
end

function tests.a_failed_send_is_reported(home)
    local unreported = {}
    fail_each(home, "send", function(call, n, outcome)
        unreported[#unreported + 1] = not outcome.failed and ("%s, send %d"):format(call[1], n) or nil
    end)
    sweep.report("a failed send is reported")
    lu.assertEquals(unreported, {})
end

-- Commands that, before initialisation, return without sending and without an error, as their
-- descriptions say.
local SILENT_BEFORE_INITIALISATION = {}
for _, name in ipairs {
    "DeleteDevice", "DoULEUpdateSearch", "SetPowerObserve", "SetSwitchBackTimer", "SetTamControl",
    "AddHKRWindowSensor", "RemoveHKRWindowSensor", "RemoveAllHKRWindowSensors", "DeleteTemplate",
    "SetHttpRequest", "SetDialHelperTarget", "RemoveGeofenceZone", "RemoveGeofenceRegistration",
    "AddTrigger", "AddMultipleTrigger", "EditTrigger", "EditMultipleTrigger", "RemoveTrigger", "SetTriggerActive",
    "ActivatePresetThermostatHoliday", "RemovePresetThermostatHoliday",
    -- The preset wrappers.
    "SetActivePresetComingHome", "SetActivePresetLeavingHome", "SetActivePresetLeavingOffice",
    "SetActivePresetWindowNotification", "SetActivePresetCallIndication", "RemovePresetComingHome",
    "RemovePresetLeavingHome", "RemovePresetLeavingOffice", "RemovePresetWindowNotification",
    "RemovePresetCallIndication",
} do
    SILENT_BEFORE_INITIALISATION[name] = true
end

-- A call that reports success has sent all that it sends undisturbed. With `silent`, a command that
-- returns silently before initialisation may also send nothing.
local function count_lost(lost, what, silent)
    return function(call, n, outcome, undisturbed)
        local count = sweep.command_count(outcome)
        local excused = silent and count == 0 and SILENT_BEFORE_INITIALISATION[call[1]]
        if not outcome.failed and not excused and count < sweep.command_count(undisturbed()) then
            lost[#lost + 1] = ("%s, %s %d"):format(call[1], what, n)
        end
    end
end

function tests.no_command_is_lost_in_silence(home)
    local lost = {}
    for _, what in ipairs { "alloc", "write", "ident" } do
        fail_each(home, what, count_lost(lost, what))
    end
    sweep.report("no command is lost in silence")
    lu.assertEquals(lost, {})
end

function tests.a_disconnect_or_lost_initialisation_in_the_middle_of_a_call(home)
    local lost = {}
    fail_each(home, "disconnect", count_lost(lost, "disconnect at client call"), okusim.reconnect, true)
    fail_each(home, "initialisation", count_lost(lost, "initialisation lost at client call", true),
        function() okusim.initialised(true) end, true)
    sweep.report("a disconnect or lost initialisation in the middle of a call")
    lu.assertEquals(lost, {})
end

function tests.with_the_socket_closed_or_no_initialisation_or_an_empty_home(home)
    local writes, snapshot = {}, okusim.snapshot()
    for i, call in ipairs(sweep.valid_calls(home)) do
        writes[i] = sweep.command_count(sweep.try(snapshot, call, "valid")) > 0
    end
    local unreported = {}
    -- Each disturbance, which calls must then fail, and whether a command that sends must do so.
    for what, disturbance in pairs {
        ["the socket closed"] = { okusim.disconnect, function(_, i) return writes[i] end, false },
        ["before initialisation"] = {
            function() okusim.initialised(false) end,
            function(call, i)
                return sweep.is_rest(call[1]) or (writes[i] and not SILENT_BEFORE_INITIALISATION[call[1]])
            end,
            true,
        },
        ["the service applying nothing"] = { function() okusim.hold(true) end, function() return false end },
        ["no records"] = {
            function()
                okusim.reset()
                okusim.remove("box_master")
                okusim.remove("smarthome_defaults")
            end,
            function() return false end,
        },
    } do
        okusim.sample()
        disturbance[1]()
        local disturbed = okusim.snapshot()
        for i, call in ipairs(sweep.valid_calls(home)) do
            local outcome = sweep.try(disturbed, call, what)
            local sent = disturbance[3] and sweep.command_count(outcome) > 0 and not sweep.is_rest(call[1])
            if disturbance[2](call, i) and not outcome.failed and not sent then
                unreported[#unreported + 1] = ("%s, %s"):format(call[1], what)
            end
        end
    end
    sweep.report("with the socket closed, no initialisation or an empty home")
    table.sort(unreported)
    lu.assertEquals(unreported, {})
end

return tests
