local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local interface = require("interface")("widgetInterface")
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u8, u16, u32 = bytes.u8, bytes.u16, bytes.u32

local tests = {}

local function step(display, number, screen)
    return t.command(display.id, 121, { [0] = u32(number) .. u8(screen) })
end

local function on_second_screen(display, ...)
    return interface.configure(display, { secondScreenWidgets = { ... } })
end

local function many(item, count)
    local items = {}
    for i = 1, count do
        items[i] = item
    end
    return items
end

local function widget(mode, position, fields)
    fields = fields or {}
    fields.widgetMode, fields.position, fields.name = mode, position, fields.name or "Name"
    return fields
end

function tests.every_mode_is_sent_and_reads_back(home)
    local display = home.display
    local template = fixtures.device(63100, "Template")
    okusim.set("trigger", { ident = "trg-1" })
    local function to(object)
        return { destinationUids = { object.uid } }
    end
    for _, case in ipairs {
        { widget("thermostatTemperature", "topCenter", to(home.thermostat)), 1, 8, "half" },
        { widget("onOff", "bottomCenter", { destinationUids = { home.socket.uid }, toggleBackTime = 1440 }), 3, 4,
            "half" },
        { widget("on", "topRight", { destinationUids = { home.socket.uid }, toggleBackTime = 0 }), 4, 1, "quarter" },
        { widget("toggle", "bottomLeft", to(home.light_group)), 6, 5, "quarter" },
        { widget("template", "bottomRight", to(template)), 7, 3, "quarter" },
        { widget("blindLevel", "topCenter", to(home.blind.unit)), 8, 8, "half" },
        { widget("guestWifi", "center", { name = ("ä"):rep(14) .. "a" }), 9, 0, "full" },
        { widget("tamControl", "topCenter", { telephoneAnsweringMachineUid = "TAM2" }), 10, 8, "half", { "2" } },
        { widget("hsColorPalette", "topCenter", to(home.lamp.unit)), 11, 8, "half" },
        { widget("thermostatFull", "center", to(home.thermostat)), 13, 0, "full" },
        { widget("trigger", "topCenter", to { uid = "trg-1" }), 14, 8, "half" },
        { widget("mainWifiViewer", "center", { mainWifiBands = { "5GHz", "2.4GHz" } }), 17, 0, "full", { "1", "0" } },
    } do
        local object, mode, position, size, items = unpack(case)
        items = items or object.destinationUids or {}
        local fields = { [0] = "\2\0" .. u16(object.toggleBackTime or 0) .. u32(position) .. u32(mode),
            [16] = object.name, [48] = u8(#items), [52] = items[1], [72] = items[2] }
        for _ = 1, 2 do -- the second time nothing has changed
            t.ok(on_second_screen(display, object))
        end
        t.sent(step(display, 2, 2), t.command(display.id, 119, fields, 52 + 20 * #items), step(display, 4, 2))
        object.widgetSize = size
        lu.assertEquals(interface.configuration(display).secondScreenWidgets, { object })
    end
end

function tests.clearing_the_default_screen_falls_back_to_the_temperature(home)
    local display = home.widget_display
    t.errors(interface.configure(display,
        { temperatureChartEnabled = true, firstScreenWidgets = {}, defaultScreen = "first" }),
        { 2004, "defaultScreen", "no widget found on provided defaultScreen, can't change defaultScreen" })
    t.sent(step(display, 6, 0), step(display, 2, 1), step(display, 1, 0), step(display, 4, 1))
    local shown = interface.configuration(display)
    t.has(shown, { state = "valid", defaultScreen = "temperature", temperatureChartEnabled = true })
    lu.assertIs(shown.firstScreenWidgets, t.EMPTY)
    lu.assertNil(interface.overview(display))
end

function tests.a_refused_screen_sends_nothing(home)
    local socket, list = { home.socket.uid }, "destinationUids"
    local function switch(position, fields)
        local object = widget("on", position, fields)
        object.destinationUids = object.destinationUids or socket
        return object
    end
    local too_long = { 1004, "name", "provided widget name has too many characters" }
    for _, case in ipairs {
        { many(switch "topLeft", 5), { 2002, "screenWidgets", "only up to 4 widgets per screen are allowed" } },
        { { switch "topLeft", 7 }, { 2004, "screenWidgets[]", "2 screenWidgets item 2 not valid" } },
        { { {} }, { 1009, "widgetMode", "widgetMode not present" },
            { 1009, "widgetMode", "no valid widgetMode for widget found" } },
        { { widget("dance") }, { 1000, "widgetMode", "'dance' is not a valid widgetMode " } },
        { { switch("left", { name = "12345678", toggleBackTime = 1441 }), {} },
            { 1000, "position", "'left' is not a valid position" }, too_long,
            { 1002, "toggleBackTime", "toggleBackTime out of range (0 .. 1440)" } },
        { { widget("guestWifi", "center", { name = ("€"):rep(100) }) }, too_long },
        { { widget("on", "topLeft") }, { 1009, list, "destinationUids for widget is not valid" } },
        { { switch("topLeft", { [list] = {} }) }, { 1009, list, "provide at least one destinationUid" } },
        { { switch("topLeft", { [list] = { socket[1], 1 } }) }, { 2004, list .. "[]", "destinationUid is not valid" } },
        { { switch("topLeft", { [list] = { home.thermostat.uid } }) },
            { 1000, list .. "[]", "unit '00100 0000020' is not valid in combination with widgetMode 'on'" } },
        { { widget("template", "topLeft", { [list] = socket }) },
            { 1000, list .. "[]",
                "provided destinationUID 00100 0000016 does not belong to a valid template/scenario" } },
        { { widget("tamControl", "topCenter", { telephoneAnsweringMachineUid = "TAM1" }) },
            { 1000, "telephoneAnsweringMachineUid", "'TAM1' is not a valid tamUID" } },
        { { widget("mainWifi", "center", { mainWifiBands = { "6GHz" } }) },
            { 1000, "mainWifiBands", "'6GHz' is not a valid mainWifiBand" } },
        { { switch "topCenter", switch "topRight" },
            { 2007, "position", "provided positions 'topCenter' and 'topRight' for screen overlap" } },
        { { switch "center" }, { 2004, "position",
            "combination of position 'center' and widgetMode 'on' is not valid" } },
    } do
        t.refused(on_second_screen(home.display, unpack(case[1])), unpack(case, 2))
    end
end

-- A display keeps 29 bytes of a widget's name, 20 of its destinations and 50 of its bands. More is refused,
-- not cut, even a name of few enough characters.
function tests.names_of_30_bytes_and_overlong_lists_are_refused(home)
    local socket = home.socket.uid
    for _, case in ipairs {
        { widget("guestWifi", "center", { name = ("ä"):rep(15) }),
            { 1004, "name", "provided widget name has too many characters" } },
        { widget("on", "topLeft", { destinationUids = many(socket, 21) }),
            { 2002, "destinationUids", "only up to 20 destinationUids per widget are allowed" } },
        { widget("mainWifi", "center", { mainWifiBands = many("5GHz", 51) }),
            { 2002, "mainWifiBands", "only up to 50 mainWifiBands per widget are allowed" } },
    } do
        t.refused(on_second_screen(home.display, case[1]), case[2])
    end
    t.ok(on_second_screen(home.display, widget("on", "topLeft", { destinationUids = many(socket, 20) })))
    lu.assertEquals(#okusim.sent()[2].data, 52 + 20 * 20)
end

function tests.offers_follow_the_firmware_the_home_and_the_router()
    okusim.reset()
    local blind, comet = fixtures.blind(1, "B"), fixtures.thermostat(3, "T", { product_code = 0x60004 })
    local function offers(version)
        return interface.configuration(fixtures.display(10, "D", { version = version })).availableWidgets
    end
    lu.assertEquals(offers("5.34"), {
        widgetModes = { "blindLevel", "thermostatTemperature", "tamControl", "guestWifi" }, onOffUnitUids = {},
        blindLevelUnitUids = { blind.unit.uid }, thermostatTemperatureUnitUids = { comet.uid }, templateUids = {},
        telephoneAnsweringMachineUids = { "TAM0", "TAM2" },
    })
    t.refused(on_second_screen({ uid = "00100 0000010" }, widget("trigger")),
        { 1000, "widgetMode", "'trigger' is not a valid widgetMode " })

    okusim.setenv("CONFIG_TAM", "n")
    t.has(offers("5.44"), { thermostatFullUnitUids = {}, mainWifiBands = { "2.4GHz", "5GHz" }, widgetModes = {
        "blindLevel", "thermostatTemperature", "guestWifi", "guestWifiViewer", "mainWifi", "mainWifiViewer",
    } })
    box.settings["wlan:settings/encryption"], box.settings["wlan:settings/guest_mode"] = "0", "2"
    lu.assertEquals(offers("5.35").widgetModes, { "blindLevel", "thermostatTemperature" })
end

function tests.a_host_without_settings_is_reported_and_one_that_throws_is_survived(home)
    local request = { UID = home.display.uid }
    box.settings["tam:settings/TAM/list(Display)"] = { { "TAM0", "1" }, { "TAM1", 1 } }
    t.errors(oku.get_configurationUnit(request), { 4000, nil, "subtable not a table" })
    t.logged("[shrest][luarest_get_uimod_webvar_multiquery_bool (N)][ERROR] could not get string from multiquery")

    box.multiquery = nil
    t.errors(oku.get_configurationUnit(request), { 4000, nil, "multiquery is not a valid fuction" })

    box.query = function() error("host.lua:1: no settings", 0) end
    t.raises("host.lua:1: no settings", oku.get_configurationUnit, request)
end

return tests
