-- The integer arguments of the command interface are checked as the router's Lua checks them: a number or a numeric
-- text with a fraction or outside the signed 32-bit range raises, also as a device or as the element of a list.
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = require("okusim.bytes").u32

local tests = {}

-- On the router's CPU a literal that this Lua reads as the float 2^31 would share one constant of the chunk with the
-- literal 2147483647, since that CPU takes the float for the integer. No such literal is written here.
local TWO_TO_31 = tonumber("2147483648")
local INT32_MIN = -2147483647 - 1
-- A host with float numbers holds -2^31-1 as -2^31, a valid integer; there that row has no meaning. (The router's Lua
-- on its CPU reads the text "-2147483649" as 2147483647.)
local BELOW_RANGE = INT32_MIN - 1 ~= INT32_MIN and INT32_MIN - 1 or nil
-- The largest number below 2^31 that the host holds: 2^31-1, or 2^31-128 where numbers are floats without an
-- integer subtype, which hold 2^31-1 as 2^31.
local TOP = 2147483647 ~= TWO_TO_31 and 2147483647 or 2147483520
-- 2^31-1 as the library shows and sends it, for a text that passes as it: a float holds it as no number.
local INT32_MAX = { shown = "2147483647", word = "\127\255\255\255" }

-- What a value is as an integer argument: the integer that it passes as, REFUSED where it is a number but no whole
-- 32-bit integer, NONE where it is no number (and as a device names none: a text is an AIN that names none).
-- Whether a text is a number is the host's own decision; the value is read exactly on every host, and no number
-- beyond 32 bits wraps into range.
local NONE, REFUSED = "no number", "refused"
local HOSTS = { stock = 1, router = 2, router_cpu = 3 }

-- { value, its result on every host } or { value, on stock Lua, on the router's Lua[, on the router's CPU] }.
-- The router's Lua itself reads some texts otherwise: "-0x10" and "-0x7fffffff" lose their sign, "0x" and "0x " are
-- 0, "-2147483649" is -2^31 and, on its CPU, "-3000000000" is 1294967296 and the float 2^31 an integer. A hexadecimal
-- float is no number to it.
local VALUES = {
    { 0, 0 }, { -1, -1 }, { TOP, TOP }, { INT32_MIN, INT32_MIN }, { 3.0, 3 },
    { 2.5, REFUSED }, { 0.5, REFUSED }, { -0.5, REFUSED }, { TWO_TO_31, REFUSED }, { 4294967295, REFUSED },
    { 0 / 0, REFUSED }, { math.huge, REFUSED }, { -math.huge, REFUSED }, { BELOW_RANGE, REFUSED },

    { "7", 7 }, { " 3 ", 3 }, { "+3", 3 }, { "\t7\n", 7 }, { "5\r", 5 }, { "\v5\f", 5 }, { "5.", 5 }, { "3.0", 3 },
    { "3\0abc", 3 }, { "1e3", 1000 }, { "1E+2", 100 }, { "-0", 0 }, { ("0"):rep(400) .. "12", 12 }, { "0x1A", 26 },
    { "0X0b", 11 }, { "-0x10", -16 }, { "-0x7fffffff", -2147483647 }, { "2147483647", INT32_MAX },
    { "-2147483648", INT32_MIN }, { "0x1p1", 2, NONE }, { "0x1.8p1", 3, NONE },

    { "2.5", REFUSED }, { ".5", REFUSED }, { "2147483648", REFUSED }, { "-2147483649", REFUSED },
    { "-3000000000", REFUSED }, { "4294967296", REFUSED }, { "0xFFFFFFFF", REFUSED }, { "1e300", REFUSED },
    { "1" .. ("0"):rep(400), REFUSED }, { "inf", REFUSED }, { "-infinity", REFUSED }, { "nan", REFUSED },
    { "0x", NONE, REFUSED }, { "0x ", NONE, REFUSED },

    { "1e", NONE }, { "1e+", NONE }, { "3 x", NONE }, { "++3", NONE }, { "- 3", NONE }, { "  -  3", NONE },
    { "0x-1", NONE }, { " ", NONE }, { "", NONE }, { "\0" .. "3", NONE }, { "AIN", NONE },

    { true, NONE }, { false, NONE }, { {}, NONE }, { print, NONE },
}

-- The rows of VALUES that `keep` keeps, each { value, its result on this host }.
local function rows(keep)
    local kept = {}
    for _, row in ipairs(VALUES) do
        local result
        for column = HOSTS[t.HOST] + 1, 2, -1 do
            result = result or row[column]
        end
        if row[1] ~= nil and keep(row[1], result) then -- BELOW_RANGE may be nil
            kept[#kept + 1] = { row[1], result }
        end
    end
    return kept
end

local function is_integer(_, result)
    return result ~= NONE and result ~= REFUSED
end

-- The error of the call in `code`, with `...` the values, as a page sees it; nil when there is none.
local function raised(code, ...)
    local succeeded, message = pcall(assert(loadstring(code, "@page.lua")), ...)
    lu.assertFalse(okusim.locked())
    return not succeeded and message:gsub("^page%.lua:1: ", "") or nil
end

-- All the digits, which tostring cuts to seven where numbers are floats; "%.0f" would format through a float there.
local function as_text(integer)
    return type(integer) == "table" and integer.shown or ("%d"):format(integer)
end

local function as_word(integer)
    return type(integer) == "table" and integer.word or u32(integer)
end

local function shown(value)
    return type(value) == "string" and ("%q"):format(value):sub(1, 40) or tostring(value)
end

local function not_found(id)
    return "device " .. id .. " nicht gefunden"
end

-- { call with `...` the value, the argument it is, the error that a valid integer gives, what it sends with the
-- integer's word, whether the argument is a device }
local function cases(home)
    local action_list = ("oku.SetSwitchActionConfig(%d, 1, { ... }, %s)"):format(home.button.unit.id,
        "{ startminuteday = 0, endminuteday = 1440, startday = 1, startmonth = 1, startyear = 24, endday = 31,"
            .. " endmonth = 12, endyear = 30 }")
    return {
        { "oku.SetSwitchOnOff(..., 1)", "#1 to 'SetSwitchOnOff'",
            function(id) return "SetSwitchOnOff ungueltige Device-ID " .. id end, nil, true },
        { ("oku.SetSwitchOnOff(%d, ...)"):format(home.socket.id), "#2 to 'SetSwitchOnOff'", function() end,
            function(state) return t.command(home.socket.id, 15, { [0] = state }) end },
        { "oku.GetGlobTimeDate(...)", "#1 to 'GetGlobTimeDate'", function() end },
        { "local list = oku.GetEnhDeviceList(...) assert(#list > 0)", "#1 to 'GetEnhDeviceList'", function() end },
        { "oku.CreateBackupTemplates { ... }", "#-1 to 'CreateBackupTemplates'", not_found },
        { action_list, "#-1 to 'SetSwitchActionConfig'", not_found },
    }
end

-- Each value of `selected` through each case: it passes as its integer, or raises and sends nothing.
local function check(home, selected)
    for _, case in ipairs(cases(home)) do
        local code, argument, failure, sends, device = unpack(case)
        for _, row in ipairs(selected) do
            local value, result = unpack(row)
            local expected
            if result == REFUSED then
                expected = ("bad argument %s (integer expected, got %s)"):format(argument, type(value))
            elseif result == NONE then
                expected = device and failure(0)
                    or ("bad argument %s (%s, got %s)"):format(argument, t.INTEGER_EXPECTED, type(value))
            else
                expected = failure(as_text(result))
            end
            lu.assertEquals(raised(code, value), expected, code .. " with " .. shown(value))
            t.sent(is_integer(value, result) and sends and sends(as_word(result)) or nil)
        end
    end
end

function tests.a_fraction_or_a_number_beyond_32_bits_raises(home)
    check(home, rows(function(value, result) return type(value) == "number" and result == REFUSED end))
end

function tests.an_integer_passes_also_as_a_float_or_a_text(home)
    check(home, rows(is_integer))
    for _, text in ipairs { tostring(home.socket.id), ("0x%x"):format(home.socket.id) } do
        lu.assertEquals(raised("oku.SetSwitchOnOff(..., 1)", text), nil, text)
        t.sent(t.command(home.socket.id, 15, { [0] = u32(1) }))
    end
end

-- Texts that are numbers but no whole 32-bit integers, and texts that the host reads as no number: a sign, blanks of
-- every kind around it, a hexadecimal or exponent form and a NUL that ends the text, as Lua's conversion reads them.
function tests.a_text_passes_only_as_a_whole_32_bit_integer(home)
    check(home, rows(function(value, result) return type(value) == "string" and not is_integer(value, result) end))
end

-- A value of another type is no number: as a device it names none, and the integer check words it as the host's own.
function tests.a_value_of_another_type_is_refused_as_the_hosts_integer_check_words_it(home)
    check(home, rows(function(value) return type(value) ~= "number" and type(value) ~= "string" end))
    lu.assertEquals(raised("oku.SetSwitchOnOff(16, ...)", nil),
        ("bad argument #2 to 'SetSwitchOnOff' (%s, got nil)"):format(t.INTEGER_EXPECTED))
end

-- The device is read first, as every argument is read in order: when it and a later argument are both wrong, the
-- device's error is raised, before any range check of the later one, and nothing is sent.
function tests.the_device_is_read_before_the_arguments_after_it()
    for _, call in ipairs {
        { "SetLevelPercentage", 101 }, { "SetColor", "hue", 1, 1 }, { "SetColorPowerOn", "hue", 1 },
        { "SetBlindOpenCloseStop", 9 }, { "SetBlindMotorDirection", 2 }, { "ResetBlindOptions" },
        { "SetHKRWindowOpen", "sensitivity", 1 }, { "SetHKRAdaptHeat", "on" },
        { "SetHKRExternalTempsensor", "no such AIN" }, { "SetSwitchBackTimer", "minutes" },
        { "SetTamControl", "mask", 1 }, { "SetHttpRequest", "method", "http://a" }, { "SetDialHelperTarget", {} },
        { "SetCustomNotification", "channels", "a", "b", "c" }, { "SetHKRSummertime", 1, "x", 1, 1, 1 },
        { "SetHKRHolidays", { {}, {}, {} } }, { "AddHKRWindowSensor", "no such AIN" }, { "RemoveHKRWindowSensor", {} },
        { "SetLightSunSimulation", 5, 3 }, { "SetTemplateMasterDevice", "no such AIN" },
        { "SetGroupMasterDevice", "no such AIN" }, { "SetGroupTemperatureControl", "on", "no such AIN", 1, 200, 200 },
    } do
        local name = call[1]
        for _, device in ipairs { "2.5", 2.5 } do
            local expected = ("bad argument #1 to '%s' (integer expected, got %s)"):format(name, type(device))
            lu.assertEquals(raised(("oku.%s(...)"):format(name), device, unpack(call, 2)), expected, expected)
            t.sent()
        end
    end
    -- Before initialisation too, where the template actions and the window sensors return without sending.
    okusim.initialised(false)
    for _, call in ipairs { { "SetSwitchBackTimer", 5 }, { "RemoveHKRWindowSensor", "x" } } do
        local code = ("oku.%s(...)"):format(call[1])
        lu.assertEquals(raised(code, "2.5", call[2]),
            ("bad argument #1 to '%s' (integer expected, got string)"):format(call[1]))
        lu.assertEquals(raised(code, 60001, call[2]), nil)
    end
    t.sent()
end

-- A text that the check refuses reaches no device: the commands that send to the id without finding its record raise,
-- and the master or the sensor, where 0 means none, stays.
function tests.a_refused_text_reaches_no_device(home)
    local group, thermostat, socket = home.light_group, home.configured_thermostat, home.socket
    oku.SetGroupMasterDevice(group.id, socket.id)
    oku.SetHKRExternalTempsensor(thermostat.id, socket.id)
    okusim.sent()
    local calls = {
        { "oku.SetSwitchBackTimer(..., 5)", "#1 to 'SetSwitchBackTimer'" },
        { "oku.SetTamControl(..., 5, 1)", "#1 to 'SetTamControl'" },
        { "oku.SetLightSunSimulation(..., 1, 1)", "#1 to 'SetLightSunSimulation'" },
        { "oku.RemoveAllHKRWindowSensors(...)", "#1 to 'RemoveAllHKRWindowSensors'" },
        { ("oku.SetGroupMasterDevice(%d, ...)"):format(group.id), "#2 to 'SetGroupMasterDevice'" },
        { ("oku.SetHKRExternalTempsensor(%d, ...)"):format(thermostat.id), "#2 to 'SetHKRExternalTempsensor'" },
    }
    for _, call in ipairs(calls) do
        local code, argument = unpack(call)
        for _, row in ipairs(rows(function(value, result) return type(value) == "string" and result == REFUSED end)) do
            local text = row[1]
            lu.assertEquals(raised(code, text), "bad argument " .. argument .. " (integer expected, got string)",
                code .. " with " .. shown(text))
            t.sent()
        end
    end
    lu.assertEquals(oku.GetGroup(group.id).MasterDeviceID, socket.id)
    lu.assertEquals(oku.GetHKR(thermostat.id).ExtTempsensorID, socket.id)
end

-- The members of a template and the items of a widget are numbers without the integer check: a fraction is cut,
-- and only NaN and numbers beyond 32 bits raise.
function tests.template_members_and_widget_items_are_cut(home)
    local edit = ("oku.EditTemplate(%d, 32, { ... })"):format(home.switch_template.id)
    local calls = 'oku.SetZELButtonScreenConfig(44, 1, 1, 10, "Calls", { ... })'
    local lamp = 'oku.SetZELButtonScreenConfig(44, 1, 7, 4, "Lamp", { ... })'
    local before = okusim.snapshot() -- a widget placed again would first move the one placed before
    for _, case in ipairs { { edit, home.socket.id }, { calls, 2 }, { lamp, home.lamp.unit.id } } do
        local code, integer = unpack(case)
        local name = code:match("oku%.(%a+)")
        okusim.restore(before)
        lu.assertEquals(raised(code, integer), nil)
        local sent = okusim.sent()
        lu.assertNotEquals(sent, {})
        for _, value in ipairs { integer + 0.5, integer + 0.75 } do
            okusim.restore(before)
            lu.assertEquals(raised(code, value), nil, code .. " with " .. value)
            lu.assertEquals(okusim.sent(), sent, code .. " with " .. value)
        end
        for _, value in ipairs(t.UNFIT_NUMBERS) do
            lu.assertEquals(raised(code, value),
                ("bad argument #-1 to '%s' (number has no 32-bit integer representation)"):format(name))
            t.sent()
        end
    end
    lu.assertEquals(raised(edit, 0.5), "device 0 nicht gefunden") -- a number other than 0, cut to no device
    t.sent()
end

return tests
