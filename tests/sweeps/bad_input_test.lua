-- Each argument and request value of every valid call is replaced in turn with hostile values.
local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

local cyclic = {}
cyclic[1], cyclic.self = cyclic, cyclic

local function repeated(count)
    return function(original)
        local element = type(original) == "table" and original[1] or original
        local list = {}
        for i = 1, count do
            list[i] = element
        end
        return list
    end
end

-- { name, value or function of the original value }
local HOSTILE = {
    { "nil" }, { "true", true }, { "a function", function() return print end }, { "an empty table", {} },
    { "a mixed list", { 1, "a", {}, false } }, { "a cyclic table", cyclic },
    { "a list of 61", repeated(61) }, { "a list of 257", repeated(257) }, { "a huge list", repeated(3300) },
    { "NaN", 0 / 0 }, { "infinity", math.huge }, { "-infinity", -math.huge }, { "0", 0 }, { "-1", -1 }, { "0.5", 0.5 },
    { "255", 255 }, { "60001", 60001 }, { "2^31-1", 2 ^ 31 - 1 }, { "-2^31", -2 ^ 31 }, { "1e30", 1e30 },
    { "an empty text", "" }, { "a huge text", ("x"):rep(70000) }, { "no UTF-8", "\255\254\0\128" },
    { "a format", "%s%n%s%n" },
}
local EMULATED_SHARE = 8 -- the emulator is slow, so there it takes one replacement in so many

-- Every { table, key, path } in the call, below its name.
local function places_in(call)
    local places = {}
    local function visit(container, path)
        local keys = {}
        for key in pairs(container) do
            keys[#keys + 1] = (container ~= call or (key ~= 1 and key ~= "prepare")) and key or nil
        end
        table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
        for _, key in ipairs(keys) do
            places[#places + 1] = { container, key, path .. "." .. key }
            if type(container[key]) == "table" then
                visit(container[key], path .. "." .. key)
            end
        end
    end
    visit(call, "call")
    return places
end

local function with_value(place, value, action)
    local container, key = place[1], place[2]
    local original = container[key]
    if type(value) == "function" then
        value = value(original)
    end
    container[key] = value
    local result = action()
    container[key] = original
    return result
end

local function try_with(snapshot, call, place, hostile)
    return with_value(place, hostile[2], function()
        return sweep.try(snapshot, call, place[3] .. " = " .. hostile[1])
    end)
end

function tests.every_value_in_turn(home)
    local snapshot = okusim.snapshot()
    for _, call in ipairs(sweep.valid_calls(home)) do
        for _, place in ipairs(places_in(call)) do
            for _, hostile in ipairs(HOSTILE) do
                if not sweep.emulated or sweep.random(EMULATED_SHARE) == 1 then
                    try_with(snapshot, call, place, hostile)
                end
            end
        end
    end
end

function tests.two_values_at_once(home)
    local snapshot, calls = okusim.snapshot(), sweep.valid_calls(home)
    local last = math.max(sweep.long_run, sweep.calls_made + 500)
    while sweep.calls_made < last do
        local call = sweep.pick(calls)
        local places = places_in(call)
        if #places > 0 then
            local first, hostile = sweep.pick(places), sweep.pick(HOSTILE)
            local second = sweep.pick(places)
            with_value(first, hostile[2], function()
                local also = sweep.pick(HOSTILE)
                try_with(snapshot, call, second, { also[1] .. " and " .. first[3] .. " = " .. hostile[1], also[2] })
            end)
        end
    end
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
    local function wraps(call, place)
        local beyond, next_up, valid = effect(call, place, 2 ^ 33), effect(call, place, 1), effect(call, place, 0)
        return beyond == valid and next_up ~= valid
    end

    for _, call in ipairs(sweep.valid_calls(home)) do
        for _, place in ipairs(places_in(call)) do
            -- Thrice, because random identifiers may agree by chance.
            local is_number = type(place[1][place[2]]) == "number"
            if is_number and wraps(call, place) and wraps(call, place) and wraps(call, place) then
                wrapped[#wrapped + 1] = call[1] .. " " .. place[3]
            end
        end
    end
    lu.assertEquals(wrapped, {})
end

return tests
