-- What the tests share.
local bytes = require "okusim.bytes"
local lu = require "seeded_luaunit"
local okusim = require "okusim"
local statistics = require "okusim.statistics"

local support = {
    EMPTY = require("rest_api_const").EMPTY_JSON_ARRAY, -- compare with lu.assertIs
    NAN = 0 / 0,
    UNFIT_NUMBERS = { 0 / 0, math.huge, -math.huge, 2 ^ 32 + 1, -2 ^ 32 + 1 }, -- none may pass as an integer
}

-- The kind of Lua that runs the suite: "stock" (double numbers), "router" (float numbers and a 32-bit integer subtype,
-- whose integer check refuses a fraction) or "router_cpu" (the same on the router's CPU, where that check takes the
-- float 2^31 for 2147483647).
support.HOST = pcall(string.format, "%d", 0.5) and "stock"
    or pcall(string.format, "%d", tonumber("2147483648")) and "router_cpu" or "router"
-- How Lua's integer check there begins its word on a value that is no number, and on a text that is none.
support.INTEGER_EXPECTED = support.HOST == "stock" and "number expected" or "integer expected"
support.NO_NUMBER_TEXT = support.INTEGER_EXPECTED .. ", got string"

-- Comparable text of a result, its keys in order; NaN equals itself here.
function support.shown(value)
    if type(value) ~= "table" then
        return value ~= value and "nan" or tostring(value)
    end
    local keys, parts = {}, {}
    for key in pairs(value) do
        keys[#keys + 1] = key
    end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    for i, key in ipairs(keys) do
        parts[i] = tostring(key) .. "=" .. support.shown(value[key])
    end
    return "{" .. table.concat(parts, ",") .. "}"
end

-- Where numbers are floats without an integer subtype, a time of this century is held only to 128 s. These give
-- the number nearest a non-negative integer on one side of it that the host holds. The integer is a number, or its
-- digits where the host might not hold it.
local function held(integer)
    local value = tonumber(integer)
    if type(integer) == "number" then
        return value, 0
    end
    local digits = okusim.digits(value)
    if digits == integer then
        return value, 0
    end
    local above = #digits > #integer or (#digits == #integer and digits > integer)
    return value, above and 1 or -1
end

-- The next number that the host holds after `value`, or before it for a negative `direction`.
local function neighbour(value, direction)
    local step = 1
    while value + direction * step == value do
        step = step * 2
    end
    return value + direction * step
end

function support.at_most(integer)
    local value, side = held(integer)
    return side > 0 and neighbour(value, -1) or value
end

function support.at_least(integer)
    local value, side = held(integer)
    return side < 0 and neighbour(value, 1) or value
end

function support.below(integer)
    local value, side = held(integer)
    return side >= 0 and neighbour(value, -1) or value
end

function support.above(integer)
    local value, side = held(integer)
    return side <= 0 and neighbour(value, 1) or value
end

-- An identifier as the REST interface shows it where it keeps the padding.
function support.padded_uid(object)
    return bytes.padded(object.uid, 20)
end

-- The data of a REST response that must carry no error.
function support.ok(response)
    lu.assertEquals(okusim.errors(), {})
    lu.assertEquals(response[1], 0)
    return response[2]
end

-- The response carries exactly these errors, each { code, field or nil, message }.
function support.errors(response, ...)
    local expected, status = {}, 0
    for i, each in ipairs { ... } do
        expected[i] = { code = each[1], field = each[2], message = each[3] }
        status = status == 4000 and status or each[1]
    end
    lu.assertEquals(okusim.errors(), expected)
    lu.assertEquals(response[1], status)
end

-- The same, and nothing was sent.
function support.refused(response, ...)
    support.errors(response, ...)
    support.sent()
end

-- Calling `fn` with the arguments raises exactly this text, and nothing was sent.
function support.raises(text, fn, ...)
    local succeeded, message = pcall(fn, ...)
    lu.assertFalse(succeeded, "no error, expected: " .. text)
    lu.assertEquals(message, text)
    support.sent()
end

-- An expected command: `size` (1464 unless given) zero bytes with each { [offset] = bytes } written over them.
function support.command(id, code, pieces, size)
    return { type = 0, id = id, code = code, data = bytes.block(size or 1464, pieces) }
end

-- Only the bytes that are not zero, so that a difference can be read.
local function legible(messages)
    local shown = {}
    for i, message in ipairs(messages) do
        local runs = {}
        for position, run in message.data:gmatch("()(%Z+)") do
            runs[#runs + 1] = ("%d:%s"):format(position - 1, ("%02x"):rep(#run):format(run:byte(1, -1)))
        end
        shown[i] = ("type %d id %s code %s size %d | %s"):format(
            message.type, tostring(message.id), tostring(message.code), #message.data, table.concat(runs, " "))
    end
    return shown
end

-- The service received exactly these messages since it was last asked. Every REST read of a meter asks
-- for its two energy statistics; those requests only count when the first message expected is a request.
function support.sent(...)
    local first, received = ..., {}
    for _, message in ipairs(okusim.sent()) do
        if (first and first.type == 5) or message.type ~= 5 or bytes.number(message.data, 0, 2) ~= 2 then
            received[#received + 1] = message
        end
    end
    lu.assertEquals(legible(received), legible { ... })
end

-- The system log got exactly these lines, with every source line number written as "N".
function support.logged(...)
    local lines = okusim.log()
    for i, line in ipairs(lines) do
        lines[i] = line:gsub(" %(%d+%)%]", " (N)]", 1)
    end
    lu.assertEquals(lines, { ... })
end

-- `actual` has at least these keys with these values.
function support.has(actual, expected)
    local picked = {}
    for key in pairs(expected) do
        picked[key] = actual[key]
    end
    lu.assertEquals(picked, expected)
end

-- Each item of a list as `project` gives it: a key of the item, or a function of it.
function support.map(list, project)
    local all = {}
    for i, item in ipairs(list) do
        if type(project) == "function" then
            all[i] = project(item)
        else
            all[i] = item[project]
        end
    end
    return all
end

-- A request or record of the usual values, with `changes`, if any, in place of some.
function support.with(defaults, changes)
    local all = {}
    for key, value in pairs(defaults) do
        all[key] = value
    end
    for key, value in pairs(changes or {}) do
        all[key] = value
    end
    return all
end

-- The element of a list whose "UID", padded or not, is the object's.
function support.find(list, object)
    for _, element in ipairs(list) do
        if element.UID and element.UID:match("^%Z*") == object.uid then
            return element
        end
    end
end

-- Where slot k of a statistics table ends, as a chart labels it from `datatimestamp`: the local date of that time,
-- with `second`, the second of its day. Slot k ends k - 1 intervals before the stamp; a host of float numbers holds
-- the stamp only to 128 s, so the time is read at the slot's middle and then rounded to the interval.
function support.slot_end(series, k)
    local interval = series.times_type
    local date = os.date("*t", series.datatimestamp - (k - 0.5) * interval)
    local into_day = (date.hour * 60 + date.min) * 60 + date.sec + interval / 2
    date.second = math.floor(into_day / interval + 0.5) * interval % 86400
    return date
end

-- The slot of a statistics table that ends at hh:mm of the local day.
function support.slot_ending_at(series, hour, minute)
    for k = 1, series.anzahl do
        if support.slot_end(series, k).second == (hour * 60 + minute) * 60 then
            return k
        end
    end
end

-- Statistics files written out word by word: a directory, its end mark, the level headers, and then the
-- stored values. The last level holds fewer values than it has samples, and they end the file.
function support.short_statistics(time)
    local words = statistics.words
    -- Header fields: not read, interval, stored, samples, width, values offset, time of the newest.
    return {
        -- Temperatures in tenths of a degree. Level 1, of the last day, holds 2 values of 96.
        temperature = words(23, 2, 24, 0, 0, 0, 0, 300, 0, 12, 4, 80, time, 0, 900, 2, 96, 4, 80, time, 215, 210),
        -- Energy readings. Level 0 gives the current one, level 2, of the last day, 2 of 24.
        energy = words(21, 3, 24, 0, 0, 0, 0, 60, 1, 1, 4, 108, time, 0, 60, 0, 1, 4, 112, time,
            0, 3600, 2, 24, 4, 112, time, 1000, 990, 980),
    }
end

-- An energy file of more than a page, with values of its own, so that a read that is given another
-- file's mapping, or an unmapped one, shows it. The day level has no samples: a REST read reports that
-- to the host while it has the file mapped.
function support.long_energy_file(newest)
    local week = {}
    for n = 1, 2016 do
        week[n] = newest - n
    end
    return statistics.file { [statistics.ENERGY] = {
        { interval = 60, capacity = 1, values = { newest } }, { interval = 60, capacity = 1 },
        { interval = 900, capacity = 0 }, { interval = 300, capacity = 2016, values = week },
    } }
end

-- Makes `enter` run at every allocation from now on: each finalizer leaves another behind, and with no
-- pause and no step limit every allocation check runs a whole collection. Gives the function that ends it
-- and sets the collector back.
function support.finalizer_chain(enter)
    local started, done = false, false
    local function leave_finalizer()
        getmetatable(newproxy(true)).__gc = function()
            if not done then
                if started then
                    enter()
                end
                leave_finalizer()
            end
        end
    end
    leave_finalizer()
    collectgarbage("setpause", 0)
    collectgarbage("setstepmul", 0)
    collectgarbage() -- a cycle ends, so that the next starts at once
    started = true
    return function()
        done = true
        collectgarbage("setpause", 200)
        collectgarbage("setstepmul", 200)
        collectgarbage()
    end
end

-- Runs a script of tests/ in a process of its own, against this service, and gives what it wrote. A
-- crash there fails the test here instead of ending the run.
function support.in_child(script, ...)
    local command = { ('"$OKU_LUA" tests/%s'):format(script) }
    for _, argument in ipairs { ... } do
        command[#command + 1] = ("'%s'"):format(argument)
    end
    local output = io.popen(table.concat(command, " ") .. ' 2>&1 || echo " (exit status $?)"')
    local written = output:read("*a")
    output:close()
    return written
end

return support
