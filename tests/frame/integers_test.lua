-- The integer arguments of the command interface are checked as the router's Lua checks them: a number or a numeric
-- text with a fraction or outside the signed 32-bit range raises, also as a device or as the element of a list.
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = require("okusim.bytes").u32

local tests = {}

-- A host with float numbers holds -2^31-1 as -2^31, a valid integer; there that row has no meaning.
local BELOW_RANGE = -2147483649 ~= -2147483648 and -2147483649 or nil
local NO_INTEGERS = { 2.5, 0.5, -0.5, 2147483648, 4294967295, 0 / 0, math.huge, -math.huge, BELOW_RANGE }
-- The largest number below 2^31 that the host holds: 2^31-1, or 2^31-128 where numbers are floats without an
-- integer subtype, which hold 2^31-1 as 2^31.
local TOP = 2147483647 ~= 2147483648 and 2147483647 or 2147483520
-- Each passes as the integer in the text beside it. -2^31 is built from integers, and texts are compared, so that a
-- host with float numbers and an integer subtype keeps every digit.
local INTEGERS = { { 0, "0" }, { -1, "-1" }, { TOP, ("%.0f"):format(TOP) }, { -2147483647 - 1, "-2147483648" },
    { 3.0, "3" }, { "7", "7" } }
-- 2^31-1 as the library shows and sends it, for a text that passes as it: a float holds it as no number.
local INT32_MAX = { shown = "2147483647", word = "\127\255\255\255" }
-- A text passes as the router's integer check takes it: only when Lua reads it as a whole number in the signed 32-bit
-- range, which is judged before any narrowing to the host's number type. Each beside the integer that it gives, or
-- alone when it raises.
local TEXTS = { { "3", 3 }, { " 3 ", 3 }, { "3.0", 3 }, { "0x1A", 26 }, { "1e3", 1000 }, { "-0", 0 },
    { "2147483647", INT32_MAX }, { "-2147483648", -2147483647 - 1 }, { "2.5" }, { "2147483648" }, { "-3000000000" },
    { "4294967296" }, { "1e300" }, { "inf" }, { "nan" } }

-- The error of the call in `code`, with `...` the values, as a page sees it; nil when there is none.
local function raised(code, ...)
    local succeeded, message = pcall(assert(loadstring(code, "@page.lua")), ...)
    lu.assertFalse(okusim.locked())
    return not succeeded and message:gsub("^page%.lua:1: ", "") or nil
end

-- All the digits, which tostring cuts to seven where numbers are floats.
local function as_text(integer)
    return type(integer) == "table" and integer.shown or ("%.0f"):format(integer)
end

local function as_word(integer)
    return type(integer) == "table" and integer.word or u32(integer)
end

local function not_found(id)
    return "device " .. id .. " nicht gefunden"
end

-- { call with `...` the value, the argument it is, the error that a valid integer gives, what it sends with the
-- integer's word }
local function cases(home)
    local action_list = ("oku.SetSwitchActionConfig(%d, 1, { ... }, %s)"):format(home.button.unit.id,
        "{ startminuteday = 0, endminuteday = 1440, startday = 1, startmonth = 1, startyear = 24, endday = 31,"
            .. " endmonth = 12, endyear = 30 }")
    return {
        { "oku.SetSwitchOnOff(..., 1)", "#1 to 'SetSwitchOnOff'",
            function(id) return "SetSwitchOnOff ungueltige Device-ID " .. id end },
        { ("oku.SetSwitchOnOff(%d, ...)"):format(home.socket.id), "#2 to 'SetSwitchOnOff'", function() end,
            function(state) return t.command(home.socket.id, 15, { [0] = state }) end },
        { "oku.GetGlobTimeDate(...)", "#1 to 'GetGlobTimeDate'", function() end },
        { "local list = oku.GetEnhDeviceList(...) assert(#list > 0)", "#1 to 'GetEnhDeviceList'", function() end },
        { "oku.CreateBackupTemplates { ... }", "#-1 to 'CreateBackupTemplates'", not_found },
        { action_list, "#-1 to 'SetSwitchActionConfig'", not_found },
    }
end

function tests.a_fraction_or_a_number_beyond_32_bits_raises(home)
    for _, case in ipairs(cases(home)) do
        local code, argument = unpack(case)
        for _, value in ipairs(NO_INTEGERS) do
            lu.assertEquals(raised(code, value), "bad argument " .. argument .. " (integer expected, got number)",
                code .. " with " .. tostring(value))
            t.sent()
        end
    end
end

function tests.an_integer_passes_also_as_a_float_or_a_text(home)
    for _, case in ipairs(cases(home)) do
        local code, _, failure, sends = unpack(case)
        for _, pair in ipairs(INTEGERS) do
            local value, integer = unpack(pair)
            lu.assertEquals(raised(code, value), failure(integer), code .. " with " .. tostring(value))
            t.sent(sends and sends(as_word(value)))
        end
    end
end

function tests.a_text_passes_only_as_a_whole_32_bit_integer(home)
    for _, case in ipairs(cases(home)) do
        local code, argument, failure, sends = unpack(case)
        for _, pair in ipairs(TEXTS) do
            local text, integer = unpack(pair)
            local expected = "bad argument " .. argument .. " (integer expected, got string)"
            if integer then
                expected = failure(as_text(integer))
            end
            lu.assertEquals(raised(code, text), expected, code .. " with " .. text)
            t.sent(integer and sends and sends(as_word(integer)) or nil)
        end
    end
    for _, text in ipairs { tostring(home.socket.id), ("0x%x"):format(home.socket.id) } do
        lu.assertEquals(raised("oku.SetSwitchOnOff(..., 1)", text), nil, text)
        t.sent(t.command(home.socket.id, 15, { [0] = u32(1) }))
    end
end

-- Which texts are numbers is Lua's own decision: a sign, blanks of every kind around it, a hexadecimal or exponent
-- form and a NUL that ends the text as Lua's conversion reads them; a bare prefix, an exponent without digits or
-- a blank text are no numbers, as an integer argument Lua's type error and as a device an AIN that names none.
-- The values are small, so that a host with float numbers holds each exactly.
function tests.a_text_is_a_number_when_lua_reads_it_as_one(home)
    local id = home.socket.id
    for _, text in ipairs { "+3", "-0x10", "\t7\n", "5\r", "\v5\f", "5.", "3\0abc", "0x1p1", "0X0b", "1E+2",
        ("0"):rep(400) .. "12", ".5", "1" .. ("0"):rep(400), "infinity", "-inf", "0x", "0x ", "1e", "1e+", "3 x",
        "++3", "- 3", "0x-1", " ", "", "\0" .. "3" } do
        local number = tonumber(text)
        local shown = ("%q"):format(text):sub(1, 40)
        local as_integer, as_device = raised(("oku.SetSwitchOnOff(%d, ...)"):format(id), text),
            raised("oku.SetSwitchOnOff(..., 1)", text)
        if number == nil then
            lu.assertEquals(as_integer, "bad argument #2 to 'SetSwitchOnOff' (number expected, got string)", shown)
            lu.assertEquals(as_device, "SetSwitchOnOff ungueltige Device-ID 0", shown)
            t.sent()
        elseif number % 1 == 0 and math.abs(number) < 2 ^ 31 then
            lu.assertEquals({ as_integer, as_device }, { nil, "SetSwitchOnOff ungueltige Device-ID " .. number }, shown)
            t.sent(t.command(id, 15, { [0] = u32(number) }))
        else
            lu.assertEquals({ as_integer, as_device }, {
                "bad argument #2 to 'SetSwitchOnOff' (integer expected, got string)",
                "bad argument #1 to 'SetSwitchOnOff' (integer expected, got string)" }, shown)
            t.sent()
        end
    end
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
        { "SetCustomNotification", "channels", "a", "b", "c" },
    } do
        local name = call[1]
        for _, device in ipairs { "2.5", 2.5 } do
            local expected = ("bad argument #1 to '%s' (integer expected, got %s)"):format(name, type(device))
            lu.assertEquals(raised(("oku.%s(...)"):format(name), device, unpack(call, 2)), expected, expected)
            t.sent()
        end
    end
    -- Before initialisation too, where the template actions return without sending.
    okusim.initialised(false)
    lu.assertEquals(raised("oku.SetSwitchBackTimer(...)", "2.5", 5),
        "bad argument #1 to 'SetSwitchBackTimer' (integer expected, got string)")
    lu.assertEquals(raised("oku.SetSwitchBackTimer(...)", 60001, 5), nil)
    t.sent()
end

-- A text that the check refuses once gave id 0 to the commands that send to the id without finding its record, and
-- removed the master or the sensor where 0 means none. Now it raises, and nothing is sent or removed.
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
        for _, pair in ipairs(TEXTS) do
            local text, integer = unpack(pair)
            if not integer then
                lu.assertEquals(raised(code, text), "bad argument " .. argument .. " (integer expected, got string)",
                    code .. " with " .. text)
                t.sent()
            end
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
