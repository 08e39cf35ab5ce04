-- Each argument and request value of every valid call is replaced in turn with hostile values, and so
-- is each key that the call looks up without finding it, and the argument after its last.
local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

local cyclic = {}
cyclic[1], cyclic.self = cyclic, cyclic

local function raise()
    error(sweep.HOSTILE_ERROR, 0)
end
local RAISING = { __index = raise, __newindex = raise, __call = raise, __tostring = raise, __concat = raise,
    __eq = raise, __lt = raise, __le = raise, __len = raise, __unm = raise, __add = raise }

local raising_table = setmetatable({}, RAISING)
local raising_userdata = newproxy(true)
for event, handler in pairs(RAISING) do
    getmetatable(raising_userdata)[event] = handler
end

local function repeated(count)
    return function(original)
        local element = type(original) == "table" and rawget(original, 1) or original
        local list = {}
        for i = 1, count do
            list[i] = element
        end
        return list
    end
end

local function text(length)
    return ("x"):rep(length)
end

-- { name, value or function of the original value }. Those marked `unfit` are numbers that no check
-- may let pass as an integer or into a range.
local HOSTILE = {
    { "nil" }, { "true", true }, { "a function", function() return print end }, { "an empty table", {} },
    { "a mixed list", { 1, "a", {}, false } }, { "a cyclic table", cyclic }, { "a raising table", raising_table },
    { "a userdata", newproxy() }, { "a raising userdata", raising_userdata },
    { "a thread", coroutine.create(function() end) },
    { "a list of 61", repeated(61) }, { "a list of 257", repeated(257) }, { "a huge list", repeated(3300) },
    { "NaN", 0 / 0, unfit = true }, { "infinity", math.huge, unfit = true },
    { "-infinity", -math.huge, unfit = true }, { "1e30", 1e30, unfit = true }, { "2^32", 2 ^ 32, unfit = true },
    { "2^53", 2 ^ 53, unfit = true },
    { "0", 0 }, { "-0", 0 / -1 }, { "-1", -1 }, { "0.5", 0.5 }, { "255", 255 }, { "60001", 60001 },
    { "2^31-1", 2147483647 }, { "-2^31", -2 ^ 31 },
    { "an empty text", "" }, { "a text of 19", text(19) }, { "a text of 20", text(20) }, { "a text of 21", text(21) },
    { "a text of 255", text(255) }, { "a text of 256", text(256) }, { "a huge text", text(70000) },
    { "a text with a NUL", "ab\0cd" }, { "a NUL and 19 more", "\0" .. text(19) }, { "no UTF-8", "\255\254\0\128" },
    { "a format", "%s%n%s%n" },
}
local EMULATED_SHARE = 8 -- the emulator is slow, so there it takes one replacement in so many

-- The keys of a table of the call, in order, without the call's name and `prepare`.
local function keys_in(call, container)
    local keys = {}
    for key in pairs(container) do
        keys[#keys + 1] = (container ~= call or (key ~= 1 and key ~= "prepare")) and key or nil
    end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    return keys
end

-- Each table of the call, once, with the path to it.
local function tables_in(call)
    local found, seen = {}, {}
    local function visit(container, path)
        if seen[container] then
            return
        end
        seen[container] = true
        found[#found + 1] = { container, path }
        for _, key in ipairs(keys_in(call, container)) do
            if type(container[key]) == "table" then
                visit(container[key], path .. "." .. key)
            end
        end
    end
    visit(call, "call")
    return found
end

-- The keys that the call looks up in its tables and does not find there.
local function looked_up_in_vain(snapshot, call)
    local found, watched = {}, {}
    for _, each in ipairs(tables_in(call)) do
        local container, path = each[1], each[2]
        if container ~= call and getmetatable(container) == nil then
            watched[#watched + 1] = container
            setmetatable(container, { __index = function(_, key)
                local place = { container, key, path .. "." .. key, absent = true }
                found[#found + 1] = type(key) == "string" and place or nil
            end })
        end
    end
    sweep.try(snapshot, call, "valid, watching what it looks up")
    for _, container in ipairs(watched) do
        setmetatable(container, nil)
    end
    -- Once each, in the order of their paths.
    local unique, seen = {}, {}
    for _, place in ipairs(found) do
        if not seen[place[3]] then
            seen[place[3]], unique[#unique + 1] = true, place
        end
    end
    table.sort(unique, function(a, b) return a[3] < b[3] end)
    return unique
end

-- Every { table, key, path } in the call, below its name. Those that the valid call leaves empty are
-- marked `absent`.
local places_of = setmetatable({}, { __mode = "k" })
local function places_in(snapshot, call)
    if places_of[call] then
        return places_of[call]
    end
    local places = {}
    for _, each in ipairs(tables_in(call)) do
        local container, path = each[1], each[2]
        for _, key in ipairs(keys_in(call, container)) do
            places[#places + 1] = { container, key, path .. "." .. key }
        end
    end
    for _, place in ipairs(looked_up_in_vain(snapshot, call)) do
        places[#places + 1] = place
    end
    local after_last = table.maxn(call) + 1
    places[#places + 1] = { call, after_last, "call." .. after_last, absent = true }
    places_of[call] = places
    return places
end

local function with_value(place, value, action)
    local container, key = place[1], place[2]
    local original = container[key]
    if type(value) == "function" then
        value = value(original)
    end
    container[key] = value
    local result = action(value, original)
    container[key] = original
    return result
end

local function try_with(snapshot, call, place, hostile, judge)
    return with_value(place, hostile[2], function(value, original)
        local outcome = sweep.try(snapshot, call, place[3] .. " = " .. hostile[1])
        if judge then
            judge(outcome, value, original)
        end
        return outcome
    end)
end

-- What the valid call gives, and whether it sends the same each time.
local function expected_of(snapshot, call)
    local first = sweep.try(snapshot, call, "valid")
    local loosely = sweep.digest(first) ~= sweep.digest(sweep.try(snapshot, call, "valid"))
    return { valid = sweep.digest(first, loosely), loosely = loosely, writes = sweep.command_count(first) > 0 }
end

-- A value that is no number or text, which names no device; a text that names none is still refused.
local function no_number_or_text(value)
    return type(value) ~= "number" and type(value) ~= "string"
end

local function a_table(value)
    return type(value) == "table"
end

-- Arguments that a command takes whatever their type, as its description says: { function, path, why,
-- and, where only some values are taken so, which }.
local ACCEPTED = {
    { "SetColor", "call.6", "a colour mode that is no number is 3" },
    { "SetMatterComposedDevicesEnabled", "call.2", "the truth of the argument" },
    { "SetHKRTemperatureRangeLock", "call.3", "read like a device, none being 0", no_number_or_text },
    { "SetHKRTemperatureRangeLock", "call.4", "read like a device, none being 0", no_number_or_text },
    { "SetHKRSummertime", "call.7", "a table as the last argument gives the dates", a_table },
    { "SetGroupMasterDevice", "call.3", "a master that is no number or text is none", no_number_or_text },
    { "SetHKRExternalTempsensor", "call.3", "a sensor that is no number or text is none", no_number_or_text },
    { "BoxmoveDECT", "call.2", "a text or list of up to 5 bytes is the RFPI; another value hands over none" },
    { "CreateBackupTemplates", "call.2", "no list backs up all templates" },
    { "SetZELButtonScreenConfig", "call.8", "options that are no table are ignored" },
    { "CreateTemplate", "call.2", "an id that is no number or text is 0: the service chooses", no_number_or_text },
    { "CreateTemplate", "call.6", "flags that are no number are 0" },
    { "CreateTemplate", "call.7", "metadata that is no text is empty" },
    { "CreateTemplate", "call.8", "a delay that is no number is 0" },
    { "EditTemplate", "call.5", "flags that are no number stay" },
    { "EditTemplate", "call.6", "metadata that is no text stays" },
    { "EditTemplate", "call.7", "a delay that is no number is 0" },
    { "SetBoxLocation", "call.2.Latitude", "a coordinate is any number, sent as a double" },
    { "SetBoxLocation", "call.2.Longitude", "a coordinate is any number, sent as a double" },
}

local function accepted(call, place, value)
    for _, each in ipairs(ACCEPTED) do
        if each[1] == call[1] and each[2] == place[3] and (not each[4] or each[4](value)) then
            each.used = true
            return true
        end
    end
    return false
end

-- Why the outcome of a hostile value betrays a fault that no crash shows, or nil. A write must refuse
-- a number that fits no integer, or ignore it. A REST request's value of the wrong type counts as
-- absent, and a command refuses an argument of the wrong type.
local function fault_in(call, place, hostile, outcome, value, original, expected)
    if outcome.raised and (outcome[1] == sweep.HOSTILE_ERROR or outcome[1] == "json coding failed") then
        return nil
    end
    local shown = sweep.digest(outcome, expected.loosely)
    local sent = not outcome.failed and sweep.command_count(outcome) > 0
    local is_named = type(place[2]) == "string"
    local is_rest = sweep.is_rest(call[1])
    local unknown_type = place.absent and (place[1] == call or is_rest)
    if hostile.unfit and (type(original) == "number" or unknown_type) then
        if expected.writes and sent and shown ~= expected.valid and shown ~= expected.absent then
            return "sent it"
        end
    elseif place.absent then
        local foreign = type(value) == "function" or type(value) == "userdata" or type(value) == "thread"
        if is_rest and is_named and foreign and shown ~= expected.valid then
            return "did not take it for absent"
        end
    elseif value ~= nil and type(value) ~= type(original) then
        if is_rest and is_named then
            return not outcome.failed and shown ~= expected.absent and "did not take it for absent or refuse it" or nil
        end
        local converted = type(original) == "string" and type(value) == "number" -- as Lua's string check does
        if place[1] == call and not converted and expected.writes and sent then
            return "sent it"
        end
    end
    return nil
end

function tests.every_value_in_turn(home)
    sweep.stop_clock() -- outcomes are compared
    local snapshot, unrefused = okusim.snapshot(), {}
    for _, call in ipairs(sweep.valid_calls(home)) do
        local expected = expected_of(snapshot, call)
        for _, place in ipairs(places_in(snapshot, call)) do
            expected.absent = place.absent and expected.valid or nil
            for _, hostile in ipairs(HOSTILE) do
                if not sweep.emulated or sweep.random(EMULATED_SHARE) == 1 or hostile[1] == "nil" then
                    try_with(snapshot, call, place, hostile, function(outcome, value, original)
                        if hostile[1] == "nil" then
                            expected.absent = sweep.digest(outcome, expected.loosely)
                        end
                        local fault = fault_in(call, place, hostile, outcome, value, original, expected)
                        if fault and not accepted(call, place, value) then
                            unrefused[#unrefused + 1] = ("%s %s = %s: %s"):format(call[1], place[3], hostile[1], fault)
                        end
                    end)
                end
            end
        end
    end
    sweep.report("every value in turn")
    lu.assertEquals(unrefused, {})
    for _, each in ipairs(ACCEPTED) do
        lu.assertTrue(each.used or sweep.emulated, "accepted for nothing: " .. each[1] .. " " .. each[2])
    end
end

function tests.two_values_at_once(home)
    local snapshot, calls = okusim.snapshot(), sweep.valid_calls(home)
    local last = math.max(sweep.long_run, sweep.calls_made + 500)
    while sweep.calls_made < last do
        local call = sweep.pick(calls)
        local places = places_in(snapshot, call)
        local first, hostile = sweep.pick(places), sweep.pick(HOSTILE)
        local second = sweep.pick(places)
        with_value(first, hostile[2], function()
            local also = sweep.pick(HOSTILE)
            try_with(snapshot, call, second, { also[1] .. " and " .. first[3] .. " = " .. hostile[1], also[2] })
        end)
    end
    sweep.report("two values at once")
end

function tests.no_number_wraps_into_range(home)
    local snapshot, wrapped = okusim.snapshot(), {}
    local function effect(call, place, change)
        local outcome = try_with(snapshot, call, place, { "changed", function(value) return value + change end })
        local parts = { tostring(outcome.failed) }
        for i, message in ipairs(outcome.sent) do
            parts[i + 1] = tostring(message.id) .. message.data
        end
        return table.concat(parts)
    end
    -- A value matters when 1 more sends something else; then 2^33 more must not send the same.
    local mattered = 0
    local function wraps(call, place)
        local beyond, next_up, valid = effect(call, place, 2 ^ 33), effect(call, place, 1), effect(call, place, 0)
        mattered = mattered + (next_up ~= valid and 1 or 0)
        return beyond == valid and next_up ~= valid
    end

    for _, call in ipairs(sweep.valid_calls(home)) do
        for _, place in ipairs(places_in(snapshot, call)) do
            -- Thrice, because random identifiers may agree by chance.
            local is_number = type(place[1][place[2]]) == "number"
            if is_number and wraps(call, place) and wraps(call, place) and wraps(call, place) then
                wrapped[#wrapped + 1] = call[1] .. " " .. place[3]
            end
        end
    end
    lu.assertTrue(mattered > 0, "no value changed what a call sends")
    lu.assertEquals(wrapped, {})
end

return tests
