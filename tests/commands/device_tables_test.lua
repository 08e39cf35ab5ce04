local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.devices"
local t = require "support"

local tests = {}

local F = fixtures.functions

local function ids(list)
    return t.map(list, "ID")
end

local function sub_tables(device)
    local keys = {}
    for key, value in pairs(device) do
        keys[#keys + 1] = type(value) == "table" and not key:match("^[sS]ubDevice") and key or nil
    end
    table.sort(keys)
    return table.concat(keys, " ")
end

function tests.shows_every_key(home)
    local socket = home.grouped_socket
    okusim.set("device", { id = socket.id, busy = 2, poll_interval = 7, poll_timeout = 8, status_flags = 9 })
    lu.assertEquals(oku.GetDevice(socket.uid), {
        ID = 17, Name = "Reading light", Valid = 2, ProductName = "Socket", FunctionBitMask = 0x8B80,
        groupIdent = home.light_group.uid, Manufacturer = "ZEL", Model = "0x0007", SubModel = "0x0001",
        Identifyer = socket.uid, UID = socket.uid, FWVersion = "5.50", UpdatePresent = 0, ParentDeviceID = 0,
        subDeviceIdents = {}, LastValidChangeTime = fixtures.SEEN, TXBusy = 0, SubscriptionBusy = 1,
        DeviceStatusFlags = 9, Battery = 255, BatteryLow = 255, RadioBaseSerial = "02005E100001",
        IsDeviceSubscribedLocally = 1, isBatteryPowered = 0, isExternallyPowered = 1, SortIndex = 17, PollInterval = 7,
        PollTimeout = 8, GroupHash = "66436", IsConfigSupported = 1, IsDeleteSupported = 1, ShowDevice = 1,
        SubDeviceIDs = {}, IsZigBee = 0,
    })
    t.has(oku.GetDevice(home.light_group.id), { groupIdent = "", GroupHash = "66436" })
end

function tests.a_unit_takes_its_state_from_its_device(home)
    local sensor = home.motion_sensor
    okusim.set("device", { id = sensor.id, state = 1, manufacturer = 0x12345, time = 5 })
    t.has(oku.GetDevice(sensor.unit.id),
        { Valid = 1, Manufacturer = "0x1234", LastValidChangeTime = 5, ParentDeviceID = sensor.id, IsZigBee = 1 })

    for _, owner in ipairs { sensor, home.button } do
        okusim.remove("device", { id = owner.unit.id })
        t.has(oku.GetDevice(owner.id),
            { subDeviceIdents = { owner.units[2].uid }, SubDeviceIDs = { owner.id + 1, owner.id + 2 } })
    end
end

function tests.deletability_follows_the_id()
    okusim.set("box_master", { is_master = 0 })
    for id, deletable in pairs { [999] = 1, [1500] = 0, [2500] = 1, [3000] = 0, [6999] = 1, [20000] = 0 } do
        lu.assertEquals(oku.GetDevice(fixtures.device(id, "D").id).IsDeleteSupported, deletable, id)
    end
    lu.assertEquals(oku.GetDevice(fixtures.device(20000, "D", { state = 1 }).id).IsDeleteSupported, 1)
end

function tests.gives_no_value_for_what_is_no_device(home)
    fixtures.device(63001, "Template")
    okusim.set("device", { id = home.socket.id, state = 0 })
    for _, id in ipairs { 63001, home.socket.id, 777 } do
        lu.assertEquals(select("#", oku.GetDevice(id)), 0)
    end
    okusim.fail("alloc", 1)
    lu.assertEquals(select("#", oku.GetDeviceList()), 0)
    okusim.initialised(false)
    lu.assertEquals({ select("#", oku.GetDeviceList()), select("#", oku.GetEnhDevice(home.lamp.id)) }, { 0, 0 })
end

function tests.lists_in_the_users_order_with_groups_last()
    okusim.reset()
    lu.assertEquals(oku.GetDeviceList(), {})
    local late, early = fixtures.socket(1, "Late", { sort_index = 9 }), fixtures.socket(2, "Early", { sort_index = 3 })
    fixtures.group(900, "Second", "switchable", { late })
    fixtures.group(901, "First", "switchable", { early })
    okusim.set("device", { id = 401, state = 2, ain = "unit before its device" })
    fixtures.lamp(400, "Lamp", { sort_index = 5 })
    fixtures.device(3, "Gone", { state = 0 })
    lu.assertEquals(ids(oku.GetDeviceList()), { 2, 400, 401, 1, 901, 900 })
    lu.assertEquals(ids(oku.GetGroupList()), { 901, 900 })
end

function tests.a_list_follows_changes_between_its_devices(home)
    okusim.at_lock(2, function()
        okusim.remove("device", { id = home.thermostat.id })
        okusim.set("device", { id = home.grouped_socket.id, group_hash = 0 })
    end)
    local list = oku.GetEnhDeviceList()
    lu.assertNil(t.find(list, home.thermostat))
    lu.assertEquals(t.find(list, home.light_group).Group.subDeviceIdents, { home.grouped_lamp.unit.uid })

    okusim.at_lock(2, function() okusim.set("device", { id = home.grouped_lamp.unit.id, group_hash = 0 }) end)
    lu.assertEquals(t.find(oku.GetEnhDeviceList(), home.light_group).Group.subDeviceIdents, {})
end

-- The first device is built before the lock break; the records arrive during it, and none of them
-- changes the number of devices.
function tests.a_list_shows_what_arrives_between_its_devices(home)
    local sensor, button, lights = home.motion_sensor, home.button, home.light_group
    local lights_hash = okusim.get("device", { id = lights.id }).group_hash
    local function arrive()
        okusim.set("etsi_unit", { id = sensor.id + 9, unit_id = 9, owner = sensor.id, type = 256 })
        okusim.set("button", { id = button.id + 3 })
        okusim.set("zelbutton", { id = button.id, sub_buttons = bytes.u16(31) .. bytes.u16(32) .. bytes.u16(33) })
        okusim.set("device", { id = home.offline_socket.id, group_hash = lights_hash })
        okusim.set("pushmail", { ain = home.lamp.uid, enabled = 1, recipient = "me@example.org" })
    end
    local before = okusim.snapshot()
    for _, list in ipairs { "GetDeviceList", "GetEnhDeviceList" } do
        okusim.restore(before)
        okusim.at_lock(2, arrive)
        local devices = oku[list]()
        lu.assertEquals(devices[1].ID, home.socket.id)
        lu.assertEquals(t.find(devices, sensor).SubDeviceIDs, { 2001, 2002, 2009 }, list)
        lu.assertEquals(t.find(devices, button).SubDeviceIDs, { 31, 32, 33 }, list)
        if list == "GetEnhDeviceList" then
            lu.assertEquals(t.find(devices, lights).Group.subDeviceIdents,
                { home.grouped_socket.uid, home.offline_socket.uid, home.grouped_lamp.unit.uid })
            t.has(t.find(devices, home.lamp).PushMailConfig, { email = "me@example.org", activ = 1 })
        end
    end
end

function tests.a_list_shows_what_the_single_getters_show(home)
    okusim.set("pushmail", { ain = home.socket.uid, enabled = 1, recipient = "me@example.org" })
    for _, device in ipairs(oku.GetEnhDeviceList()) do
        lu.assertEquals(device, oku.GetEnhDevice(device.ID))
    end
    local listed = t.find(t.ok(oku.get_overviewDevices()), home.socket)
    lu.assertEquals(listed, t.ok(oku.get_overviewDevice { UID = home.socket.uid }))
end

function tests.enhanced_tables_hold_the_units(home)
    local full, compact = oku.GetEnhDeviceList(), oku.GetEnhDeviceList(1)
    t.sent()
    lu.assertEquals(t.find(full, home.thermostat).PushMailConfig, oku.GetHKRPushMailConfig(home.thermostat.id))
    lu.assertNotNil(t.find(full, home.socket).PushMailConfig)
    for _, case in ipairs {
        { home.socket, "Microphone Multimeter SimpleOnOff Switch Temperature", "Multimeter SimpleOnOff Temperature" },
        { home.lamp, "ETSIDevice", "" },
        { home.blind.unit, "Alert Blind ETSIUnit LevelControl", "Alert Blind ETSIUnit LevelControl" },
        { home.display, "Humidity Temperature ZELButton", "Humidity Temperature" },
        { home.heating_group, "Group HKR", "Group HKR" },
    } do
        local device = t.find(full, case[1])
        device.PushMailConfig = nil
        lu.assertEquals({ sub_tables(device), sub_tables(t.find(compact, case[1])) }, { case[2], case[3] })
    end
    local socket = t.find(compact, home.socket)
    lu.assertEquals({ socket.SortIndex, socket.Multimeter.ID, socket.SimpleOnOff.Options }, {})
    lu.assertEquals(t.find(full, home.socket).SimpleOnOff.Timer, oku.GetSwitchTimer(home.socket.id))

    oku.GetEnhDevice(home.socket.id)
    lu.assertEquals(#okusim.sent(), 1)
end

local function bubble(entries, must_swap, words)
    for sweep = 1, #entries - 1 do
        for i = 1, #entries - sweep do
            local a, b = entries[i], entries[i + 1]
            for _, word in ipairs(must_swap(a, b) and words or {}) do
                a[word], b[word] = b[word], a[word]
            end
        end
    end
end

function tests.the_exported_sorts_agree_with_a_bubble_sort()
    local WHOLE = { 1, 2, 3, 4, 5 }
    local references = {
        okudevice_sort = function(entries) bubble(entries, function(a, b) return a[2] > b[2] end, { 1, 2 }) end,
        okuunit_sort = function(entries) bubble(entries, function(a, b) return a[3] > b[3] end, { 1, 3 }) end,
        okudevice_enhsort = function(entries)
            bubble(entries, function(a, b) return a[5] > b[5] or (a[5] == b[5] and a[2] > b[2]) end, WHOLE)
            bubble(entries, function(a, b)
                return a[2] == b[2] and a[2] ~= 0 and a[4] ~= 0 and (b[4] == 0 or b[3] < a[3])
            end, WHOLE)
        end,
    }
    math.randomseed(1)
    for name, reference in pairs(references) do
        for count = 0, 40 do
            local entries, expected = {}, {}
            for id = 1, count do
                entries[id] = { id, math.random(0, 4) * 1e9, math.random(0, 2), math.random(0, 2), math.random(0, 1) }
                expected[id] = { unpack(entries[id]) }
            end
            reference(expected)
            lu.assertEquals(probe.sort(name, entries), expected, name)
        end
    end
end

function tests.the_exported_predicates_answer(home)
    local function features(fields)
        return { probe.features(fixtures.device(700, "D", fields).id) }
    end
    -- in a group, battery, battery low, on battery, on mains, steps, widgets 2, widgets 3, overload, range lock
    lu.assertEquals({ probe.features(777) }, { 0, 0, 255, 0, 0, 0, 0, 0, 0, 0 })
    lu.assertEquals({ probe.features(home.grouped_thermostat.id) }, { 1, 80, 0, 1, 0, 1, 1, 1, 0, 1 })
    lu.assertEquals(features { functions = F.thermostat, product_code = 0x60006, version = "5.8" },
        { 0, 1, 0, 0, 1, 0, 0, 0, 0, 0 })
    lu.assertEquals(features { functions = F.socket + F.power_meter, product_code = 0x6000B, version = "05.44" },
        { 0, 255, 255, 0, 1, 0, 1, 0, 1, 1 })
    lu.assertEquals(features { functions = F.socket + F.power_meter, product_code = 0x6000B, version = "6." },
        { 0, 255, 255, 0, 1, 0, 0, 0, 0, 0 })
end

return tests
