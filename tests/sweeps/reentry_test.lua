-- Every valid call is made while the host's error report, its settings query or a finalizer calls back
-- into the library: statistics reads of both interfaces, a list, and a REST call that reports an error.
local lu = require "luaunit"
local okusim = require "okusim"
local response = require "response"
local statistics = require "okusim.statistics"
local support = require "support"
local sweep = require "sweeps.sweep"

local tests = {}
local shown, long_energy_file = support.shown, support.long_energy_file

-- The calls made from inside another, as { name, function, whether its result is compared }. Lists may
-- show what the outer call has changed; statistics files stay as they are, unless a write deletes their
-- device. The outer calls read the socket's file, among others.
local function inner_calls(home)
    okusim.statistics(home.socket.id, long_energy_file(5000))
    okusim.statistics(home.smartmeter.unit.id, long_energy_file(9000))
    okusim.statistics(home.grouped_socket.id, statistics.file {
        [statistics.POWER] = { { interval = 60, capacity = 60, values = { 7, 8 } } } })
    return {
        { "the week's energy", function() return oku.GetSwitchEnergyStatWeekValues(home.smartmeter.unit.id) end, true },
        { "a socket's unit", function() return oku.get_overviewUnit { UID = home.grouped_socket.uid } end, true },
        { "the device list", function() return oku.GetDeviceList() end },
        { "a request without UID", function() return oku.get_overviewDevice {} end, true },
    }
end

-- Replaces a host function, or arranges finalizers, so that `enter` runs inside the library. Gives the
-- function that undoes it.
local WAYS = {
    error_append = function(enter)
        local original = response.error_append
        response.error_append = function(record)
            enter()
            original(record)
        end
        return function() response.error_append = original end
    end,
    ["box.query"] = function(enter)
        local query, multiquery = box.query, box.multiquery
        box.query = function(...)
            enter()
            return query(...)
        end
        box.multiquery = function(...)
            enter()
            return multiquery(...)
        end
        return function() box.query, box.multiquery = query, multiquery end
    end,
    finalizer = support.finalizer_chain, -- at every allocation step
}
-- The valid calls, and each REST call again with each of its request's values but the UID of the wrong
-- type, so that it reports errors in the middle of its work.
local function cases(home)
    local all = {}
    for _, call in ipairs(sweep.valid_calls(home)) do
        all[#all + 1] = call
        local request = call[2]
        if sweep.is_rest(call[1]) and type(request) == "table" then
            for key in pairs(request) do
                if type(key) == "string" and key ~= "UID" then
                    local changed = {}
                    for name, value in pairs(request) do
                        changed[name] = value
                    end
                    changed[key] = true
                    all[#all + 1] = { call[1], changed, prepare = call.prepare }
                end
            end
        end
    end
    return all
end

local FINALIZER_SHARE = 4 -- of the inner calls a finalizer makes, so that a call ends in good time
-- A whole collection at every allocation is slow, so a short run makes its calls from finalizers during
-- one valid call in so many.
local FINALIZED_CALLS = sweep.long_run > 0 and 1 or sweep.emulated and 24 or 3

function tests.calls_back_into_the_library_during_every_call(home)
    sweep.stop_clock() -- outcomes are compared
    local snapshot, inner, expected = okusim.snapshot(), inner_calls(home), {}
    for i, each in ipairs(inner) do
        expected[i] = shown(each[2]())
    end
    okusim.errors()
    okusim.sent()

    local entered, wrong, ways = {}, {}, {}
    for way in pairs(WAYS) do
        ways[#ways + 1], entered[way] = way, 0
    end
    table.sort(ways)
    local skip = sweep.random(FINALIZED_CALLS)
    for index, call in ipairs(cases(home)) do
        local undisturbed = sweep.try(snapshot, call, "valid")
        local again = sweep.try(snapshot, call, "valid")
        local loosely = sweep.digest(undisturbed) ~= sweep.digest(again)
        local function result_of(outcome)
            return shown { unpack(outcome, 1, outcome.count) }
        end
        -- A write may change what the inner calls see, and some reads choose at random.
        local reads = sweep.command_count(undisturbed) == 0 and result_of(undisturbed) == result_of(again)
        local function finalized(way)
            return way ~= "finalizer" or (index + skip) % FINALIZED_CALLS == 0
        end
        for _, way in ipairs(ways) do
            local inside, turn = false, 0
            local function enter()
                turn = turn + 1
                if inside or (way == "finalizer" and turn % FINALIZER_SHARE ~= 0) then
                    return
                end
                inside = true
                local errors = response.errors
                response.errors = {}
                local which = entered[way] % #inner + 1
                local each = inner[which]
                local succeeded, result = pcall(each[2])
                response.errors = errors
                inside = false
                entered[way] = entered[way] + 1
                if not succeeded or (reads and each[3] and shown(result) ~= expected[which]) then
                    wrong[#wrong + 1] = ("%s, %s from %s: %s"):format(call[1], each[1], way, shown(result))
                end
            end
            local undo = finalized(way) and WAYS[way](enter)
            local outcome = undo and sweep.try(snapshot, call, "calls back from " .. way) or undisturbed
            if undo then
                undo()
            end
            local result = reads and result_of(outcome)
            if reads and result ~= result_of(undisturbed) then
                wrong[#wrong + 1] = ("%s, called back from %s, gave %s"):format(call[1], way, result)
            end
            if sweep.digest(outcome, loosely) ~= sweep.digest(undisturbed, loosely) then
                wrong[#wrong + 1] = ("%s, called back from %s: %s"):format(call[1], way, sweep.digest(outcome))
            end
        end
    end
    local counts = {}
    for i, way in ipairs(ways) do
        counts[i] = ("%d times from %s"):format(entered[way], way)
    end
    sweep.report("entered again " .. table.concat(counts, ", ") .. ", in")
    for _, way in ipairs(ways) do
        lu.assertTrue(entered[way] > 0, "never entered from " .. way)
    end
    lu.assertEquals(wrong, {})
end

return tests
