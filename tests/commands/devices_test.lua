local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = bytes.u32

local tests = {}

function tests.renames_devices_templates_and_triggers(home)
    oku.SetName(home.socket.uid, "Kettle")
    oku.SetName(home.socket.id, "Kettle")
    t.sent(t.command(home.socket.id, 10, { [4] = "Kettle" }))
    lu.assertEquals(t.ok(oku.get_overviewDevice { UID = home.socket.uid }).name, "Kettle")

    fixtures.device(63001, "Template")
    oku.SetName(63001, ("n"):rep(100))
    local rename = t.command(63001, 10, { [4] = ("n"):rep(79) })
    t.sent(rename, rename)

    okusim.set("trigger", { ident = "trg-1" })
    oku.SetName("trg-1", "Rule")
    t.sent(t.command(0, 131, { [0] = u32(4) .. "trg-1", [24] = "Rule" }, 864))

    t.raises("ungültiger Identifier", oku.SetName, "trg-2", "Rule")
    t.raises("ungültige device-id", oku.SetName, 777, "Name")
    t.raises("ungültige device-id", oku.SetName, {}, "Name")
end

function tests.deletes_searches_and_touches(home)
    local key = home.button.unit.id
    oku.DoULEUpdateSearch(home.socket.id)
    oku.TouchButton(key)
    oku.DeleteDevice(home.socket.id)
    t.sent({ type = 3, data = bytes.padded(bytes.u16(home.socket.id), 1472) }, t.command(key, 71, { [0] = u32(1) }),
        t.command(home.socket.id, 8, { [0] = u32(4) }))
    t.raises("ungueltige Device-ID 16", oku.DeleteDevice, home.socket.id)
    t.raises("pTouchButton ungueltige Device-ID 16", oku.TouchButton, home.socket.id)
    t.raises("no button", oku.TouchButton, home.lamp.id)

    okusim.disconnect()
    t.raises("oku socket write failed", oku.DoULEUpdateSearch, home.lamp.id)
    okusim.initialised(false)
    oku.DoULEUpdateSearch(home.lamp.id)
    oku.DeleteDevice(home.lamp.id)
    t.raises("!init", oku.TouchButton, key)
end

function tests.backs_up_as_many_devices_as_one_byte_counts(home)
    local id = home.socket.id
    t.raises("ungueltiger devicecount 256", oku.CreateBackupTemplates, { string.char(id):rep(256):byte(1, -1) })
    t.raises("device 777 nicht gefunden", oku.CreateBackupTemplates, { id, 777 })
    oku.CreateBackupTemplates { id }
    oku.UpdateBackupTemplates()
    t.sent(t.command(0, 79, { [0] = u32(6), [8] = "\1" .. home.socket.uid }, 29), t.command(0, 79, { [0] = u32(7) }, 8))
end

function tests.looks_up_ids(home)
    lu.assertEquals({ oku.GetDeviceIDByAIN(home.lamp.uid), select("#", oku.GetDeviceIDByAIN("16")) }, { 400, 0 })
    lu.assertEquals({ oku.IsLocalULEDeviceID(0), oku.IsLocalULEDeviceID(899), oku.IsLocalULEDeviceID(900) },
        { false, true, false })
end

function tests.sorts_the_named_devices_to_the_front()
    okusim.reset()
    lu.assertEquals(oku.SortDevices {}, 1)
    local third
    for id = 1, 3 do
        third = fixtures.socket(id, "S")
    end
    fixtures.group(900, "Group", "switchable", { third })
    lu.assertEquals({ oku.SortDevices { 900 }, oku.SortDevices { 1, "?" } }, { 2, 2 })
    lu.assertEquals(oku.SortDevices { 1, 2, 3, 1 }, 1)
    t.sent()

    okusim.choppy(true)
    lu.assertEquals(oku.SortDevices { third.uid }, 0)
    local function position(id, place)
        return t.command(id, 61, { [0] = u32(id) .. u32(place) }, 8)
    end
    t.sent(position(3, 1), position(1, 2), position(2, 3))
    lu.assertEquals(oku.GetDeviceList()[1].ID, 3)

    okusim.fail("alloc", 2)
    t.raises("Speichermangel, malloc Fehler", oku.SortDevices, {})
    okusim.initialised(false)
    t.raises("oku socket oder !global_data.init", oku.SortDevices, {})
end

return tests
