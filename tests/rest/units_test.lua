local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local F = fixtures.functions

local tests = {}

local function shown(unit)
    return t.ok(oku.get_overviewUnit { UID = unit.uid })
end

local function base_keys(object)
    object.interfaces, object.timer, object.statistics = nil, nil, nil
    return object
end

-- Of REST units and of fixtures alike.
local function uids(list)
    return t.map(list, function(unit) return (unit.UID or unit.uid):match("^%Z*") end)
end

local function sent_codes()
    return t.map(okusim.sent(), "code")
end

function tests.shows_every_base_key(home)
    local lamp, group = t.padded_uid(home.grouped_lamp.unit), t.padded_uid(home.light_group)
    local device = t.padded_uid(home.grouped_lamp)
    local list = t.ok(oku.get_overviewUnits())
    for unit, expected in pairs {
        [home.grouped_lamp.unit] = {
            UID = lamp, ain = lamp, name = "Ceiling", icons = t.EMPTY, isConnected = true, isGroupUnit = false,
            unitType = "dimmableColorBulb", deviceUid = device, parentUid = device, groupUid = home.light_group.uid,
        },
        [home.light_group] = {
            UID = group, ain = group, name = "Lights", icons = t.EMPTY, isConnected = true, isGroupUnit = true,
            unitType = "switchableGroup", parentUid = group,
        },
    } do
        lu.assertNotNil(shown(unit).timer)
        lu.assertNil(t.find(list, unit).timer)
        lu.assertEquals(base_keys(shown(unit)), expected)
        lu.assertEquals(base_keys(t.ok(oku.get_configurationUnit { UID = unit.uid })), expected)
        lu.assertEquals(base_keys(t.find(list, unit)), expected)
    end
    t.has(shown(home.offline_socket),
        { isConnected = false, deviceUid = t.padded_uid(home.offline_socket), groupUid = "" })
    t.has(shown(home.button.units[2]), { deviceUid = t.padded_uid(home.button) })
end

function tests.unit_types(home)
    for unit, expected in pairs {
        [home.contact.unit] = "windowOpenCloseDetector",
        [fixtures.unit(home.lamp, 257, F.socket)] = "generic", -- its profile decides, although it has no name
        [home.display] = "zelWidgetButton",
        [home.button.unit] = "zelButton",
        [home.socket] = "zelPlugSocket",
        [home.thermostat] = "zelThermostat",
        [fixtures.device(800, "Meter", { functions = F.power_meter })] = "zelMeter",
        [home.repeater] = "generic",
        [home.blind_group] = "blindGroup",
        [home.heating_group] = "thermostatGroup",
    } do
        lu.assertEquals(shown(unit).unitType, expected)
    end
end

function tests.a_group_has_no_sensors_and_is_connected_through_its_members(home)
    local sensors = F.alert + F.button + F.humidity + F.illuminance + F.temperature
    okusim.set("device", { id = home.blind_group.id, functions = F.group + sensors })
    okusim.set("device", { id = home.grouped_blind.unit.id, state = 1 })
    t.has(shown(home.blind_group), { unitType = "otherGroup", interfaces = {}, isConnected = false })
end

function tests.lists_units_in_place_of_their_devices()
    okusim.reset()
    lu.assertIs(t.ok(oku.get_overviewUnits()), t.EMPTY)
    local socket, lamp = fixtures.socket(1, "Socket"), fixtures.lamp(2, "Lamp")
    local button, display = fixtures.button(10, "Button"), fixtures.display(20, "Display")
    fixtures.device(60001, "Template")
    lu.assertItemsEquals(uids(t.ok(oku.get_overviewUnits())),
        uids { socket, lamp.unit, button.units[1], button.units[2], display })

    okusim.at_lock(2, function() okusim.remove("device", { id = socket.id }) end)
    lu.assertEquals(uids(t.ok(oku.get_overviewUnits())), uids { socket })
    t.logged("[shrest][pGet_overviewUnits (N)][ERROR] unit shm block gone, could not find again")
end

function tests.a_group_unit_sees_members_that_join_during_the_list(home)
    local lights = home.light_group
    for _, member in ipairs { home.grouped_socket, home.grouped_lamp.unit } do
        okusim.set("device", { id = member.id, state = 1 })
    end
    lu.assertFalse(t.find(t.ok(oku.get_overviewUnits()), lights).isConnected)
    local hash = okusim.get("device", { id = lights.id }).group_hash
    okusim.at_lock(2, function() okusim.set("device", { id = home.thermostat.id, group_hash = hash }) end)
    lu.assertTrue(t.find(t.ok(oku.get_overviewUnits()), lights).isConnected)
end

function tests.lists_the_first_fifteen_units_of_a_device(home)
    local crowded = fixtures.module(800, "Strip")
    for _ = 1, 16 do
        fixtures.unit(crowded, 256, 0)
    end
    lu.assertEquals(uids(t.ok(oku.get_overviewUnits_childs { UID = crowded.uid })),
        uids { unpack(crowded.units, 1, 15) })
    lu.assertIs(t.ok(oku.get_overviewUnits_childs { UID = fixtures.module(850, "Bare").uid }), t.EMPTY)

    local request = { UID = home.display.uid }
    lu.assertNil(t.ok(oku.get_overviewUnits_childs(request))[1].interfaces.widgetInterface)
    lu.assertNotNil(t.ok(oku.get_configurationUnits_childs(request))[1].interfaces.widgetInterface)
end

-- The unit array is allocated before the device is looked up, so exhausted memory is reported for any UID.
function tests.the_unit_lists_of_a_device_report_exhausted_memory_first(home)
    for _, list in ipairs { oku.get_overviewUnits_childs, oku.get_configurationUnits_childs } do
        for _, uid in ipairs { home.lamp.uid, "nosuch" } do
            okusim.fail("alloc", 1)
            t.errors(list { UID = uid }, { 4000, nil, "error getting units for device" })
            t.logged("[shrest][REST_alloc_unitUIDs_array (N)][ERROR] could not allocate **unitUIDs")
        end
    end
end

function tests.a_unit_that_is_gone_or_has_lost_its_device(home)
    okusim.set("device", { id = home.blind.unit.id, state = 0 })
    local gone = shown(home.blind.unit)
    lu.assertEquals(gone.interfaces.blindInterface.state, "notConnected")
    lu.assertEquals(base_keys(gone), {})

    okusim.remove("device", { id = home.lamp.id })
    local response = oku.get_overviewUnit { UID = home.lamp.unit.uid }
    t.errors(response, { 4000, nil, "no parent device found for parentDeviceId 400" })
    t.has(response[2], { name = "Desk lamp", parentUid = bytes.padded("", 20), deviceUid = bytes.padded("", 20) })
end

function tests.a_request_must_name_the_right_kind_of_object(home)
    for name, case in pairs {
        get_overviewUnit = { home.lamp, "no valid unit for given uid" },
        get_configurationUnit = { home.button, "no valid unit found for given uid" },
        put_overviewUnit = { home.display.unit, "no valid unit found for given UID" },
        put_configurationUnit = { home.lamp, "no valid unit found for given UID" },
        get_overviewUnits_childs = { home.lamp.unit, "no valid device found for given UID" },
        get_configurationUnits_childs = { home.lamp.unit, "no valid device found for given UID" },
    } do
        t.refused(oku[name] {}, { 3002, "UID", "no UID found" })
        t.refused(oku[name] { UID = case[1].uid }, { 2001, "UID", case[2] })
    end
end

function tests.the_overview_put_takes_only_interfaces(home)
    local function put(interfaces)
        return oku.put_overviewUnit {
            UID = home.socket.uid, interfaces = interfaces, name = "New", timer = { timerMode = "nonsense" },
        }
    end
    t.refused(put "on", { 1009, "interfaces", "no valid interfaces object" })
    t.refused(put { onOffInterface = true, humidityInterface = {} },
        { 1009, "interfaces", "no valid interfaces found" })
    local no_rights = { 3001, "multimeterInterface", "missing rights for writing to multimeterInterface" }
    t.refused(put { multimeterInterface = {} }, no_rights, { 1009, "interfaces", "no valid interfaces found" })
    t.errors(put { multimeterInterface = {}, onOffInterface = { active = true } }, no_rights)
    t.sent(t.command(home.socket.id, 15, { [0] = bytes.u32(1) }))
end

function tests.the_configuration_put_sets_name_and_timer_after_good_interfaces(home)
    local function put(name, level)
        return oku.put_configurationUnit {
            UID = home.lamp.unit.uid, name = name,
            interfaces = level and { levelControlInterface = { level = level }, onOffInterface = { active = false } },
            timer = { timerMode = "rhythmic", rhythmic = { onTime = 5, offTime = 10 } },
        }
    end
    t.errors(put("New", 101), { 1002, "level", "level out of range (0 .. 100)" })
    lu.assertEquals(sent_codes(), { 15 })

    okusim.fail("send", 1)
    t.refused(put "New", { 4000, "name", "send device_param.name payload failed" })

    t.errors(put "", { 1003, "name", "provided name is too short" })
    lu.assertEquals(sent_codes(), { 37, 16 }) -- a new timer first ends the countdown

    t.ok(put("New", 20))
    lu.assertEquals(sent_codes(), { 110, 15, 10, 37, 16 })
    lu.assertEquals(shown(home.lamp.unit).name, "New")
end

return tests
