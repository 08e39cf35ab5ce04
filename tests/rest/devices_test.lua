local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local tests = {}

local F = fixtures.functions

local function shown(device)
    return t.ok(oku.get_overviewDevice { UID = device.uid })
end

local function names(list)
    return t.map(list, "name")
end

function tests.shows_every_key(home)
    local uid = t.padded_uid(home.thermostat)
    local expected = {
        UID = uid, ain = uid, name = "Bathroom", productName = "Thermostat", hardwareModelId = "0x6000B",
        manufacturer = "ZEL", isZigbeeDevice = false, firmwareVersion = bytes.padded("5.50", 20),
        productCategory = "thermostat", icons = t.EMPTY, unitUids = { uid }, isConnected = true,
        lastConnectionTime = fixtures.SEEN, isBatteryPowered = true, isExternallyPowered = false,
        batteryState = "known", batteryValue = 80, isBatteryLow = false, radioBaseSerial = "02005E100001",
        pushMail = { enabled = false, recipient = ("\0"):rep(257) }, isDeviceSubscribedLocally = true,
        isDeviceDeletable = true, isUpdateAvailable = false,
    }
    lu.assertEquals(shown(home.thermostat), expected)
    lu.assertEquals(t.find(t.ok(oku.get_overviewDevices()), home.thermostat), expected)
    lu.assertIs(shown(home.thermostat).icons, t.EMPTY)

    expected.isUpdateAvailable, expected.units = nil, {}
    local configuration = t.ok(oku.get_configurationDevice { UID = home.thermostat.uid })
    lu.assertEquals(configuration, expected)
    lu.assertNotIs(configuration.units, t.EMPTY)
end

function tests.keys_follow_the_record()
    okusim.set("box_master", { is_master = 0 })
    for _, case in ipairs {
        { { manufacturer = 4096 }, { manufacturer = "", productName = "", productCategory = "other" } },
        { { manufacturer = 0x117C, ain = "Z1" }, { manufacturer = "IKEA", isZigbeeDevice = true } },
        { { firmware = "1.2" }, { firmwareVersion = bytes.padded("1.2", 33) } },
        { { firmware = "", version = "" }, { firmwareVersion = "" } },
        { { name = ("n"):rep(80) }, { name = ("n"):rep(80) } },
        { { power_source = 255 }, { isBatteryPowered = false, isExternallyPowered = false, batteryState = "unknown" } },
        { { power_source = 3 }, { isBatteryPowered = true, isExternallyPowered = true } },
        { { battery = 5 }, { batteryValue = 5 }, absent = "isBatteryLow" },
        { { state = 1 }, { isConnected = false }, absent = "lastConnectionTime" },
        { { time = 2 ^ 32 + 2 ^ 31 }, { lastConnectionTime = -2 ^ 31 } },
        { { radio_base = ("\255"):rep(6) }, {}, absent = "radioBaseSerial" },
        { { update_present = 1 }, { isUpdateAvailable = true } },
        { {}, { isDeviceDeletable = false }, id = 1500 },
        { {}, { isDeviceDeletable = false, isDeviceSubscribedLocally = false }, id = 25000 },
        { { state = 1 }, { isDeviceDeletable = true }, id = 25000 },
    } do
        local device = shown(fixtures.device(case.id or 700, "Case", case[1]))
        t.has(device, case[2])
        lu.assertNil(device[case.absent or "nothing"])
    end

    lu.assertIsNaN(shown(fixtures.device(701, "Odd", { time = 0, update_present = 2 })).lastConnectionTime)
    t.logged("[shrest][get_overview_device (N)][ERROR] "
        .. "isUpdateAvailable could not be determinded, setting to false, isUpdateAvailable 2")
end

function tests.lists_the_units_of_each_kind_of_device(home)
    local crowded = fixtures.module(700, "Crowded")
    lu.assertIs(shown(crowded).unitUids, t.EMPTY)
    for _ = 1, 20 do
        fixtures.unit(crowded, 256, 0)
    end
    local uids = shown(crowded).unitUids
    lu.assertEquals({ #uids, uids[15] }, { 15, t.padded_uid(crowded.units[15]) })

    okusim.remove("device", { id = home.button.units[1].id })
    lu.assertEquals(shown(home.button).unitUids, { t.padded_uid(home.button.units[2]) })
    lu.assertEquals(shown(home.display).unitUids, { t.padded_uid(home.display) })
end

function tests.a_list_survives_changes_between_its_devices()
    okusim.reset()
    lu.assertIs(t.ok(oku.get_overviewDevices()), t.EMPTY)
    for id = 1, 3 do
        fixtures.device(id, "D" .. id)
    end

    okusim.at_lock(2, function() okusim.set("device", { id = 1, ain = "another" }) end)
    lu.assertEquals(names(t.ok(oku.get_overviewDevices())), { "D1", "D2", "D3" })
    t.logged()

    okusim.at_lock(3, function() okusim.remove("device", { id = 2 }) end)
    lu.assertEquals(names(t.ok(oku.get_overviewDevices())), { "D1", "D2" })
    t.logged("[shrest][pGet_overviewDevices (N)][ERROR] device shm block gone, could not find again")
end

-- The first device is built before the lock break, and the records arrive during it. The number of
-- devices stays the same.
function tests.a_list_shows_what_arrives_between_its_devices(home)
    local sensor, button = home.motion_sensor, home.button
    okusim.at_lock(2, function()
        okusim.remove("device", { id = home.repeater.id })
        okusim.remove("device", { id = home.thermostat.id })
        fixtures.unit(sensor, 256, 0)
        local key = fixtures.device(button.id + 3, "Bedside 3", { ain = button.uid .. "-3", functions = F.button })
        okusim.set("button", { id = key.id })
        okusim.set("zelbutton", { id = button.id, sub_buttons = bytes.u16(31) .. bytes.u16(32) .. bytes.u16(33) })
        okusim.set("pushmail", { ain = home.lamp.uid, enabled = 1, recipient = "me@example.org" })
    end)
    local devices = t.ok(oku.get_overviewDevices())
    lu.assertEquals(devices[1].name, home.socket.name)
    lu.assertNil(t.find(devices, home.repeater))
    lu.assertEquals(#t.find(devices, sensor).unitUids, 3)
    lu.assertEquals(t.find(devices, button).unitUids[3], bytes.padded(button.uid .. "-3", 20))
    t.has(t.find(devices, home.lamp).pushMail, { enabled = true, recipient = bytes.padded("me@example.org", 257) })
end

function tests.renames(home)
    local name = ("ä"):rep(39)
    for _ = 1, 2 do
        t.ok(oku.put_configurationDevice { UID = home.socket.uid, name = name, pushMail = 1 })
    end
    t.sent(t.command(home.socket.id, 10, { [4] = name }))
    lu.assertEquals(shown(home.socket).name, name)

    for refused, why in pairs {
        [""] = { 1003, "name", "provided name is too short" },
        ["\255"] = { 1008, "name", "provided name has wrong format" },
        [("a"):rep(40)] = { 1004, "name", "provided name has too many characters" },
        [("😀"):rep(20)] = { 1004, "name", "provided name exceeds byte limit of 79" },
    } do
        t.refused(oku.put_configurationDevice { UID = home.socket.uid, name = refused }, why)
    end

    okusim.fail("send", 1)
    t.refused(oku.put_configurationDevice { UID = home.socket.uid, name = "New", pushMail = {} },
        { 4000, "name", "send device_param.name payload failed" })
end

-- A stored name may fill its 80 bytes without a NUL; a request whose first 80 bytes equal it leaves it unchanged.
function tests.a_name_that_fills_its_field_is_unchanged_by_its_first_80_bytes(home)
    local full = ("n"):rep(80)
    for _, case in ipairs {
        { home.socket, oku.put_configurationDevice }, { home.lamp.unit, oku.put_configurationUnit },
        { home.light_group, oku.put_configurationGroup },
    } do
        local record, put = unpack(case)
        okusim.set("device", { id = record.id, name = full })
        for _, name in ipairs { full, full .. "x" } do
            t.ok(put { UID = record.uid, name = name })
            t.sent()
        end
        t.refused(put { UID = record.uid, name = ("m"):rep(80) },
            { 1004, "name", "provided name has too many characters" })
    end
end

function tests.deletes_a_device_with_its_units(home)
    okusim.fail("send", 1)
    t.refused(oku.delete_configurationDevice { UID = home.lamp.uid },
        { 4000, nil, "send delete device payload failed" })

    t.ok(oku.delete_configurationDevice { UID = home.lamp.uid })
    t.sent(t.command(home.lamp.id, 8, { [0] = bytes.u32(4) }))
    t.refused(oku.get_overviewDevice { UID = home.lamp.uid }, { 2001, "UID", "no valid device for given UID" })
    t.refused(oku.delete_configurationDevice { UID = home.lamp.uid },
        { 2001, "UID", "no valid device found for given UID" })
    lu.assertNil(okusim.get("device", { id = home.lamp.unit.id }))
end

function tests.reports_exhausted_memory()
    okusim.fail("alloc", 1)
    t.errors(oku.get_overviewDevices(), { 4000, nil, "error getting units for device" })
    t.logged("[shrest][REST_alloc_unitUIDs_array (N)][ERROR] could not allocate **unitUIDs")
end

return tests
