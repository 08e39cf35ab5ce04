local a = require "action_support"
local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local button = require("interface")("buttonInterface")
local alert = require("interface")("alertInterface")

local tests = {}

local function time(changes)
    return t.with({
        startminuteday = 59.6, endminuteday = 1440, startday = 2, startmonth = 3, startyear = 24,
        endday = 31, endmonth = 12, endyear = 30,
    }, changes)
end
local function period(sun)
    return { [4] = bytes.u16(60) .. bytes.u16(1440) .. "\24\3\2\30", [24] = "\12\31", [28] = sun }
end

function tests.devices_are_set_shown_and_disabled(home)
    local key = home.button.unit
    oku.SetSwitchActionConfig(key.uid, 3, 0, 2, 604800, { home.socket.id, home.blind.unit.id }, time {
        sunupbeginrelativeto = 2, sunupendrelativeto = 3, sundownbeginrelativeto = 1, sundownendrelativeto = 2,
        sunupbeginvalue = -30, sunupendvalue = 7, sundownbeginvalue = 900, sundownendvalue = 60,
    })
    t.sent(a.action(key, 3, { 0, 2, 604800 }, { home.socket, home.blind.unit },
        period(a.sun_times({ 2, 3, 1, 2 }, { -30, 7, 900, 60 }))))
    local shown = button.configuration(key)
    t.has(shown, { destinationUids = { home.socket.uid, home.blind.unit.uid }, controlMode = "off" })
    lu.assertEquals(shown.activePeriod.astronomicActivePeriod.sunrise.turnOn, { mode = "offset", offsetTime = -30 })

    okusim.set("alert", { id = key.id }) -- the button record comes first
    oku.DisableSwitchActionConfig(key.id)
    t.sent(a.action(key, 1, { 1, 0, 0 }, {}, period()))
    lu.assertEquals(button.configuration(key).destinationMode, "disabled")
end

function tests.templates_an_empty_list_and_no_list(home)
    local contact, template = home.contact.unit, a.template(63100)
    oku.SetAlertSwitchConfig(contact.id, 2, { template.id }, time())
    t.sent(a.action(contact, 2, { 1, 0, 0 }, { template }, period()))
    t.has(alert.configuration(contact), { destinationMode = "templates", destinationUids = { template.uid } })

    oku.SetAlertSwitchConfig(contact.id, 3, {}, time())
    t.sent(a.action(contact, 0, { 1, 0, 0 }, {}, period()))
    lu.assertEquals(select("#", oku.SetAlertSwitchConfig(contact.id, 1, false, time())), 0)
    t.sent()
end

-- A sun offset is read once, exactly, also from a text, rounded and then checked: -32768 .. 65535 as the word sent.
function tests.a_sun_offset_is_checked_as_it_is_sent(home)
    local key, socket = home.button.unit, home.socket
    local sun = { sunupbeginrelativeto = 2, sunupendrelativeto = 3, sundownbeginrelativeto = 1,
        sundownendrelativeto = 2, sunupendvalue = 7, sundownbeginvalue = 900, sundownendvalue = 60 }
    for _, case in ipairs {
        { "-0x10", -16 }, { "-0x8000", -32768 }, { "0xffff", 65535 }, { 65535.4, 65535 }, { -32768.4, -32768 },
        { "-0x8001", "out of range" }, { "-0xffff", "out of range" }, { 65535.5, "out of range" },
        { "-32768.5", "out of range" }, { t.NAN, "out of range" },
    } do
        local given, expected = unpack(case)
        local arguments = { key.id, 3, 2, 2, 0, { socket.id }, time(t.with(sun, { sunupbeginvalue = given })) }
        if type(expected) == "string" then
            t.raises("sunupbeginvalue " .. expected, oku.SetSwitchActionConfig, unpack(arguments))
        else
            oku.SetSwitchActionConfig(unpack(arguments))
            local times = a.sun_times({ 2, 3, 1, 2 }, { expected, 7, 900, 60 })
            t.sent(a.action(key, 3, { 2, 2, 0 }, { socket }, period(times)))
            lu.assertEquals(button.configuration(key).activePeriod.astronomicActivePeriod.sunrise.turnOn.offsetTime,
                (expected + 32768) % 65536 - 32768)
        end
    end
end

function tests.refusals(home)
    local set, id, list = oku.SetSwitchActionConfig, home.button.unit.id, { home.socket.id }
    t.raises("parameter count error", set, id, 1, 1, list, time())
    t.raises("ungueltiges Device/Device-ID 16", set, 16, 1, {}, time())
    t.raises("ungueltiges Device/Device-ID 16", oku.DisableSwitchActionConfig, 16)
    t.raises("device 777 nicht gefunden", set, id, 1, { 777 }, time())
    t.raises("16 is no Template", set, id, 1, list, time())
    t.raises("63100 is Template", set, id, 1, 1, 0, 0, { a.template(63100).id }, time())
    t.raises("endyear not present", set, id, 4, 1, 0, 0, list, time { endyear = false })
    t.raises("sunupbeginrelativeto not present", set, id, 3, false, time())
    t.raises("ungueltiger mode 4", set, id, 4, 3, 0, 0, list, time())
    t.raises("ungueltiger switch_to_state -1", set, id, 1, -1, 3, 0, list, time())
    t.raises("ungueltige switch_action 3", set, id, 1, 2, 3, 604801, list, time())
    t.raises("ungueltiger switchAction_timeout 604801", set, id, 1, 2, 2, 604801, list, time())
    t.raises("65536 end_minute_day_n > 1440", set, id, 1, {}, time { endminuteday = 65536, startminuteday = 1441 })
    t.raises("1441 start_minute_day_n > 1440", set, id, 1, {}, time { startminuteday = 1441 })
    t.raises("sunupendvalue out of range", set, id, 1, {}, time { sunupendvalue = 65536 })
    okusim.fail("alloc", 1)
    t.raises("payload calloc error", oku.DisableSwitchActionConfig, id)

    for i = 1, 255 do
        list[i] = home.socket.id
    end
    set(id, 1, 1, 0, 0, list, time())
    lu.assertEquals(#okusim.sent()[1].data, 52 + 20 * 255)
    list[256] = home.socket.id
    t.raises("ungueltiger devicecount 256", set, id, 1, 1, 0, 0, list, time())
end

return tests
