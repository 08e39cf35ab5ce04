local bytes = require "okusim.bytes"
local interface = require("interface")("widgetInterface")
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u8, u16, u32 = bytes.u8, bytes.u16, bytes.u32

local tests = {}

local ID = 44

local function step(number, screen)
    return t.command(ID, 121, { [0] = u32(number) .. u8(screen) })
end

local function widget(position, mode, name, item, seconds)
    local head = "\1\0" .. u16(seconds or 0) .. u32(position) .. u32(mode)
    return t.command(ID, 119, { [0] = head, [16] = name, [48] = "\1", [52] = item }, 72)
end

function tests.a_new_widget_replaces_those_that_it_covers(home)
    oku.SetZELButtonScreenConfig(ID, 1, 7, 4, "Lamp", { home.lamp.unit.id }, { switchbackafterseconds = 60 })
    local thermostat = widget(4, 1, "Bathroom", home.thermostat.uid)
    t.sent(step(2, 1), thermostat, widget(7, 4, "Lamp", home.lamp.unit.uid, 60), step(1, 1), step(4, 1))
    lu.assertEquals(interface.configuration(home.widget_display).firstScreenWidgets[2], {
        name = "Lamp", position = "topLeft", widgetSize = "quarter", widgetMode = "on", toggleBackTime = 60,
        destinationUids = { home.lamp.unit.uid },
    })

    oku.SetZELButtonScreenConfig(ID, 1, 1, 10, "Calls", { 2 })
    t.sent(widget(1, 10, "Calls", "2"), step(4, 1))
    oku.DeleteZELButtonScreenConfig(ID, 1, 7)
    t.sent(step(2, 1), thermostat, widget(1, 10, "Calls", "2"), step(1, 1), step(4, 1))
end

function tests.widgets_that_stay_keep_their_bands_and_triggers(home)
    oku.DeleteZELButtonScreenConfig(ID, 1)
    oku.SetZELButtonScreenConfig(ID, 1, 1, 15, "Wi-Fi", { 0 })
    oku.SetZELButtonScreenConfig(ID, 1, 3, 14, "Up", { home.trigger.uid })
    oku.SetZELButtonScreenConfig(ID, 1, 5, 14, "Gone", { "trg000001-00009999" })
    oku.SetZELButtonScreenConfig(ID, 1, 7, 10, "Calls", { 2 })
    okusim.sent()
    oku.DeleteZELButtonScreenConfig(ID, 1, 7)
    t.sent(step(2, 1), widget(1, 15, "Wi-Fi", "0"), widget(3, 14, "Up", home.trigger.uid), widget(5, 14, "Gone", ""),
        step(1, 1), step(4, 1))
    lu.assertEquals(interface.configuration(home.widget_display).firstScreenWidgets[1].mainWifiBands, { "2.4GHz" })
end

function tests.screens_are_cleared_and_chosen(home)
    oku.DeleteZELButtonScreenConfig(ID, 1, 7)
    oku.DeleteZELButtonScreenConfig(ID, 0)
    oku.DeleteZELButtonScreenConfig(ID, 1)
    oku.SetZELButtonDefaultScreen(ID, 2)
    oku.SetZELButtonTempChartState(ID, 1)
    t.sent(step(4, 1), step(3, 0), step(4, 0), step(2, 1), step(4, 1), step(1, 2), step(4, 2), step(6, 0))
    t.has(interface.configuration(home.widget_display),
        { firstScreenWidgets = {}, defaultScreen = "second", temperatureChartEnabled = true })
end

function tests.refuses_before_it_sends(home)
    local set, crowd = oku.SetZELButtonScreenConfig, {}
    for i = 1, 256 do
        crowd[i] = 16
    end
    t.raises("parameter count error", set, ID, 1, 1, 1, "N")
    t.raises("ungueltiges Device/Device-ID 30", set, home.button.id, 1, 1, 1, "N", { 16 })
    t.raises("ungueltiger devicecount 0", set, ID, 1, 1, 1, "N", {})
    t.raises("ungueltiger devicecount 256", set, ID, 1, 1, 1, "N", crowd)
    t.raises("device 777 nicht gefunden", set, ID, 1, 1, 1, "N", { 777 })
    t.raises("switchbackafterseconds not present", set, ID, 1, 1, 1, "N", { 16 }, {})
    t.raises("ungueltiger screen 4", set, ID, 4, 1, 1, "N", { 16 })
    t.raises("ungueltige position 9", set, ID, 1, 9, 1, "N", { 16 })
    t.raises("ungueltiger featuretype 101", set, ID, 1, 1, 101, "N", { 16 })
    t.raises("bad argument #6 to '?' (table expected, got number)", set, ID, 1, 1, 1, "N", 16)
    t.raises("ungueltiger state 2", oku.SetZELButtonTempChartState, ID, 2)
    t.raises("ungueltige Device-ID 16", oku.SetZELButtonDefaultScreen, 16, 1)
end

return tests
