local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local get, put = require("interface")("onOffInterface").member("powerOnBehaviour")
local u16, u32 = bytes.u16, bytes.u32

local tests = {}

function tests.off_wins_over_last_state_and_that_over_on(home)
    for _, case in ipairs {
        { { "on", "off", "lastState" }, 0, "off" },
        { { "on", "x", "y", "off" }, 1, "on" },
        { { "lastState", "on" }, 2, "lastState" },
    } do
        t.ok(put(home.socket, { modes = case[1] }))
        lu.assertEquals(get(home.socket), { modes = { case[3] } })
        t.ok(put(home.socket, { modes = case[1] })) -- no change, no command
        t.sent(t.command(home.socket.id, 35, { [0] = u32(case[2]) .. u32(65535) }))
    end
end

function tests.level_and_colour_are_set_or_cleared(home)
    local lamp = home.lamp.unit
    local function state(data)
        return t.command(lamp.id, 50, { [0] = data })
    end
    local no_level, color = state(u32(0) .. u32(0) .. u16(65535)), { hsColorPreset = { presetId = 36 } }
    okusim.set("simpleonoff", { id = lamp.id, power_on = 1 })

    t.ok(put(lamp, { modes = { "on", "level", "hsColor" }, level = 100, color = color }))
    t.sent(state(u32(1) .. u32(0) .. u16(100)), state(u32(1) .. u32(1) .. u32(0) .. u16(337) .. "\70"))
    lu.assertEquals(get(lamp), { modes = { "on", "level", "hsColor" }, level = 100, color = {
        hsColorPreset = { hueFromPalette = 337, saturationFromPalette = 70, nameId = 112, presetId = 36 },
    } })

    color.colorTemperature = 2700
    t.ok(put(lamp, { modes = { "on", "hsColor", "colorTemperature" }, level = 50, color = color }))
    t.sent(no_level, state(u32(1) .. u32(1) .. u32(2) .. u16(2700) .. "\70"))
    lu.assertEquals(get(lamp), { modes = { "on", "colorTemperature" }, color = { colorTemperature = 2700 } })

    t.ok(put(lamp, { modes = { "on" }, color = color }))
    t.sent(no_level, state(u32(0) .. u32(1) .. u32(0) .. u16(65535) .. "\255"))
    lu.assertEquals(get(lamp), { modes = { "on" } })
end

function tests.shows_only_what_applies(home)
    local lamp = home.lamp.unit
    oku.SetLevelPercentagePowerOn(lamp.id, 40)
    oku.SetColorPowerOn(lamp.id, 100, 100)
    lu.assertEquals(get(lamp), { modes = { "lastState" } })
    okusim.set("simpleonoff", { id = lamp.id, power_on = 1 })
    lu.assertEquals(get(lamp), { modes = { "on", "level" }, level = 40, color = {} }) -- not in the palette

    okusim.set("color_control", { id = lamp.id, power_on_saturation = 0 })
    t.errors(oku.get_configurationUnit { UID = lamp.uid },
        { 4000, "colorMode", "no valid power_on color mode available" })

    okusim.sent()
    okusim.set("device", { id = home.lamp.id, manufacturer = 1 })
    lu.assertNil(get(lamp))
    t.refused(put(lamp, {}), { 3004, "powerOnBehaviour", "unit does not support powerOnBehavior" })
end

function tests.refusals(home)
    local function needs(mode, what)
        return { 1009, "powerOnBehaviour.mode",
            ("when selecting %s as a powerOnBehaviour.mode, %s needs to be provided"):format(mode, what) }
    end
    local hs, kelvin = { "on", "hsColor" }, { "on", "colorTemperature" }
    for _, case in ipairs {
        { { modes = {} }, { 1009, "mode", "provide at least one powerOnBehaviour.modes type" } },
        { { modes = { "level" } }, { 1000, "powerOnBehaviour.modes", "no valid powerOnBehaviour.modes is set" } },
        { { modes = { "on", "level" } }, needs("level", "level value") },
        { { level = 101 }, { 1002, "level", "powerOnBehaviour.level out of range (0 .. 100)" } },
        { { modes = kelvin }, needs("color", "color object") },
        { { modes = hs, color = {} }, needs("hsColor", "hsColorPreset object") },
        { { modes = hs, color = { hsColorPreset = { presetId = 37 } } },
            { 1002, "presetId", "no valid powerOnBehaviour.color.presetId" } },
        { { modes = kelvin, color = {} }, { 1009, "colorTemperature", "colorTemperature not present" },
            needs("colorTemperature", "colorTemperature") },
        { { modes = kelvin, color = { colorTemperature = 65536 } },
            { 1002, "colorTemperature", "powerOnBehaviour.colorTemperature out of range" } },
    } do
        t.errors(put(home.lamp.unit, case[1]), unpack(case, 2))
    end
end

return tests
