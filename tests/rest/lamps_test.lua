local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.lamps"
local t = require "support"
local level = require("interface")("levelControlInterface")
local color = require("interface")("colorControlInterface")
local u16, u32 = bytes.u16, bytes.u32

local tests = {}

local function free_color(unit, hue, saturation)
    return t.command(unit.id, 108, { [4] = u16(hue) .. string.char(saturation, 3, 1) })
end

function tests.level_reaches_the_members_of_a_group(home)
    t.ok(level.operate(home.light_group, { level = 100 }))
    t.sent(t.command(home.light_group.id, 110, { [0] = "\100", [4] = u32(1) }))
    lu.assertEquals(level.overview(home.grouped_lamp.unit), { state = "valid", level = 100 })
end

function tests.level_unknown_or_refused(home)
    local lamp = home.lamp.unit
    for _, value in ipairs { 101, -1 } do
        t.refused(level.operate(lamp, { level = value }), { 1002, "level", "level out of range (0 .. 100)" })
    end
    t.refused(level.configure(lamp, {}), { 1009, "level", "level not present" })
    t.refused(level.operate(home.socket, {}), { 1000, "levelControlInterface", "not a valid levelControl unit" })
    okusim.fail("send", 1)
    t.refused(level.operate(lamp, { level = 0 }), { 4000, "levelControl", "send levelControl payload failed" })

    okusim.set("level_control", { id = lamp.id, percent = 65535 })
    lu.assertEquals(level.overview(lamp), { state = "unknown" })
    okusim.set("device", { id = home.blind.unit.id, state = 1 })
    lu.assertEquals(level.overview(home.blind.unit), { state = "notConnected", level = 25 })
end

function tests.each_form_of_colour_reads_back(home)
    local lamp = home.lamp.unit
    t.ok(color.operate(lamp, { hsColor = { hue = 359, saturation = 255 } }))
    t.sent(free_color(lamp, 359, 255))
    lu.assertEquals(color.overview(lamp), {
        state = "valid", currentColorMode = "hueSaturation", supportedColorModes = { "hueSaturation", "temperature" },
        hsColor = { hue = 359, saturation = 255 }, activeHsColorPreset = {},
    })

    t.ok(color.operate(lamp, { activeHsColorPreset = { presetId = 36 } }))
    t.sent(t.command(lamp.id, 108, { [4] = u16(337) .. "\70\3" }))
    t.has(color.overview(lamp), {
        hsColor = { hue = 335, saturation = 80 },
        activeHsColorPreset = { hueFromPalette = 337, saturationFromPalette = 70, nameId = 112, presetId = 36 },
    })

    t.ok(color.configure(lamp, { colorTemperature = 10000, hsColor = { hue = 1, saturation = 2 } }))
    t.sent(free_color(lamp, 1, 2), t.command(lamp.id, 108, { [0] = u32(2) .. u16(10000) }))
    okusim.set("color_control", { id = lamp.id, supported_modes = 2 })
    lu.assertEquals(color.overview(lamp), {
        state = "valid", currentColorMode = "temperature", supportedColorModes = { "unknown" },
        colorTemperature = 10000,
    })
    lu.assertIsTable(color.configuration(home.light_group).zelPresets)
end

-- Saturation 0 goes out as 1: a step down would wrap it to 255, and 0 itself would equal the offered colour.
function tests.a_free_colour_steps_aside_from_the_palette_and_saturation_0_goes_up(home)
    local lamp = home.lamp.unit
    okusim.set("smarthome_defaults", { [16824] = u16(5) .. "\0" })
    t.ok(color.operate(lamp, { hsColor = { hue = 5, saturation = 0 } }))
    t.ok(color.operate(lamp, { hsColor = { hue = 335, saturation = 80 } }))
    t.ok(color.operate(lamp, { hsColor = { hue = 6, saturation = 0 } }))
    t.sent(free_color(lamp, 5, 1), free_color(lamp, 335, 79), free_color(lamp, 6, 0))
    okusim.settle()
    t.has(color.overview(lamp), { hsColor = { hue = 6, saturation = 0 } })
end

function tests.colour_refusals(home)
    local lamp = home.lamp.unit
    local saturation = { 1002, "saturation", "hsColor.saturation out of range (0 .. 255)" }
    local preset = { 1002, "presetId", "activeHsColorPreset.presetId out of range" }
    for _, case in ipairs {
        { { hsColor = { hue = 360, saturation = 0 }, colorTemperature = 2700 },
            { 1002, "hue", "hsColor.hue out of range (0 .. 359)" } },
        { { hsColor = { hue = 0, saturation = 256 } }, saturation },
        { { hsColor = { hue = 0 } }, { 1009, "saturation", "saturation not present" }, saturation },
        { { activeHsColorPreset = { presetId = 37 } }, preset },
        { { activeHsColorPreset = {} }, { 1009, "presetId", "presetId not present" }, preset },
        { { colorTemperature = 10001 }, { 1002, "colorTemperature", "colorTemperature out of range (0 .. 10000)" } },
    } do
        t.refused(color.operate(lamp, case[1]), unpack(case, 2))
    end

    okusim.remove("smarthome_defaults")
    t.refused(color.operate(lamp, {}), { 4000, "colorControlInterface", "no valid smarthome globals found" })
    okusim.set("color_control", { id = lamp.id, mode = 0 })
    t.errors(oku.get_overviewUnit { UID = lamp.uid }, { 4000, "activeColorPreset", "no valid smarthome globals found" },
        { 4000, "astronomic", "no smarthome globals for astronomic location available" },
        { 4000, "calendar{}", "no smarthome globals for calendar available" })
end

function tests.the_exported_putter_needs_a_colour_lamp(home)
    local id = home.lamp.unit.id
    t.refused(probe.put_color(home.socket.id, {}), { 1000, "colorControlInterface", "not a valid colorControl unit" })
    t.refused(probe.put_color(id, 7), { 1009, "colorControlInterface", "not a valid colorControl-object" })
    lu.assertEquals(select(2, probe.put_color(id, { colorTemperature = 3000 })), 1)
    t.sent(t.command(id, 108, { [0] = u32(2) .. u16(3000) }))
end

return tests
