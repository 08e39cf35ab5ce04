local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.lamps"
local t = require "support"
local level = require("interface")("levelControlInterface")
local color = require("interface")("colorControlInterface")
local u16, u32 = bytes.u16, bytes.u32

local tests = {}

function tests.payloads_and_missing_devices(home)
    local id, on, off = home.lamp.unit.id, u32(1), u32(0)
    -- { function, arguments, code, bytes, name in the error unless "p" and the function's }
    for _, case in ipairs {
        { "SetLevel", { 256 + 200 }, 110, "\200", "SetLevel" },
        { "SetLevelPercentage", { 100 }, 110, "\100\0\0\0" .. u32(1), "SetLevel" },
        { "IncreaseLevelPercentage", { 5 }, 110, "\5\0\0\0" .. u32(3), "IncreaseLevelPercentage" },
        { "DecreaseLevelPercentage", { 5 }, 110, "\5\0\0\0" .. u32(5), "DecreaseLevelPercentage" },
        { "SetColor", { 300, 9, 1 }, 108, u32(0) .. u16(300) .. "\9\3\0\0\0\0" .. u16(1), "SetColor" },
        { "SetColor", { 300, 9, 500, 4, 2 }, 108, u32(0) .. u16(300) .. "\9\4\1\0\0\0" .. u16(500), "SetColor" },
        { "SetColor", { 300, 9, 0, 7, 0 }, 108, u32(0) .. u16(300) .. "\9\3", "SetColor" },
        { "SetColor", { 300, 9, 0, "x" }, 108, u32(0) .. u16(300) .. "\9\3", "SetColor" },
        { "SetColorTemperature", { 2700, 500 }, 108, u32(2) .. u16(2700) .. ("\0"):rep(6) .. u16(500), "SetColor" },
        { "SetLevelPercentagePowerOn", { 100 }, 50, on .. u32(0) .. u16(100) },
        { "SetLevelPercentagePowerOn", { 65535 }, 50, off .. u32(0) .. u16(65535) },
        { "SetColorPowerOn", { 300, 9, 1 }, 50, on .. u32(1) .. u32(0) .. u16(300) .. "\9\0\1" },
        { "SetColorPowerOn", { 300, 65535 }, 50, off .. u32(1) .. u32(0) .. u16(300) .. "\255" },
        { "SetColorTemperaturePowerOn", { 2700 }, 50, on .. u32(1) .. u32(2) .. u16(2700) },
        { "SetColorTemperaturePowerOn", { 65535 }, 50, off .. u32(1) .. u32(2) .. u16(65535) },
    } do
        local fn, arguments = oku[case[1]], case[2]
        lu.assertEquals(select("#", fn(id, unpack(arguments))), 0)
        t.sent(t.command(id, case[3], { [0] = case[4] }))
        t.raises((case[5] or "p" .. case[1]) .. " ungueltige Device-ID 777", fn, 777, unpack(arguments))
    end
end

-- The trailing flag is read whenever the caller passes it, nil too, with the integer check; only a flag left out is 0.
-- The colour mode before it stays lenient: a nil there is mode 3.
function tests.a_passed_flag_is_checked_as_an_integer(home)
    local id = home.lamp.unit.id
    for _, case in ipairs {
        { "SetColor", "300, 9, 1, 3, %s", 6 }, { "SetColor", "300, 9, 1, nil, %s", 6 },
        { "SetColorPowerOn", "300, 9, %s", 4 },
    } do
        local name, arguments, flag = unpack(case)
        for value, type_name in pairs { ["nil"] = "nil", ['"on"'] = "string", ["{}"] = "table" } do
            local code = ("oku.%s(%d, %s)"):format(name, id, arguments:format(value))
            local succeeded, message = pcall(assert(loadstring(code, "=page")))
            lu.assertFalse(succeeded, code)
            lu.assertEquals(message,
                ("page:1: bad argument #%d to '%s' (%s, got %s)"):format(flag, name, t.INTEGER_EXPECTED, type_name))
            t.sent()
        end
    end
end

function tests.the_rest_interface_shows_what_they_set(home)
    local group, member = home.light_group.id, home.grouped_lamp.unit
    for _, step in ipairs {
        { "SetLevel", 51, 20 }, { "IncreaseLevelPercentage", 90, 100 }, { "DecreaseLevelPercentage", 30, 70 },
    } do
        oku[step[1]](group, step[2])
        lu.assertEquals(level.overview(member).level, step[3])
    end
    oku.SetColor(group, 120, 200, 0)
    lu.assertEquals(color.overview(member).hsColor, { hue = 120, saturation = 200 })
end

function tests.sun_simulation_is_short_and_needs_no_record()
    oku.SetLightSunSimulation(777, 1, 128)
    t.sent(t.command(777, 73, { [0] = u32(1) .. u32(128) }, 8))
end

function tests.ranges_come_before_initialisation(home)
    local id = home.lamp.unit.id
    okusim.initialised(false)
    t.raises("LevelPercentage 101", oku.SetLevelPercentage, id, 101)
    t.raises("LevelPercentage -1", oku.DecreaseLevelPercentage, id, -1)
    t.raises("Level 101", oku.SetLevelPercentagePowerOn, id, 101)
    t.raises("invalid direction 2", oku.SetLightSunSimulation, id, 2, 0)
    t.raises("invalid action 3", oku.SetLightSunSimulation, id, 0, 3)
    t.raises("!init", oku.SetLightSunSimulation, id, 0, 2)
    t.raises("!init", oku.SetLevel, id, 1)
end

function tests.a_group_has_full_colour_when_a_member_has(home)
    lu.assertEquals(probe.full_color(home.socket.id), 0)
    lu.assertEquals(probe.full_color(home.light_group.id), 1)
    okusim.set("color_control", { id = home.grouped_lamp.unit.id, full_color = 0 })
    lu.assertEquals(probe.full_color(home.light_group.id), 0)
    lu.assertEquals(probe.full_color(home.lamp.unit.id), 1)
end

return tests
