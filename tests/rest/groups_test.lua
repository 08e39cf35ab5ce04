local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32, padded = bytes.u32, t.padded_uid

local tests = {}

local ADD, REMOVE, MASTER = 1, 2, 3
local MEMBERS = "memberUnitUids"

local function change(operation, group, unit)
    return t.command(operation == MASTER and group.id or unit.id, 49, {
        [0] = group.name, [80] = u32(group.id or 0), [84] = group.uid, [104] = u32(1), [108] = u32(operation),
        [112] = u32(unit.id or 0), [116] = unit.uid,
    })
end

local function read(group)
    return t.ok(oku.get_configurationGroup { UID = group.uid })
end

local function put(group, request)
    request.UID = group.uid
    return oku.put_configurationGroup(request)
end

function tests.shows_groups(home)
    local blinds = home.blind_group
    local expected = {
        UID = padded(blinds), ain = padded(blinds), unitUid = padded(blinds), name = "Blinds", isConnected = true,
        groupCategory = "blind\0\0\0\0\0\0", icons = t.EMPTY, memberUnitUids = { home.grouped_blind.unit.uid },
    }
    lu.assertEquals(t.ok(oku.get_overviewGroup { UID = blinds.uid }), expected)
    lu.assertEquals(t.find(t.ok(oku.get_overviewGroups()), blinds), expected)
    expected.unit = {}
    lu.assertEquals(read(blinds), expected)

    local lights = read(home.light_group)
    t.has(lights, { groupCategory = "switchable\0", onOffMasterUid = "\0" })
    lu.assertTableContains(lights.availableOnOffUnits, padded(home.lamp.unit))
    lu.assertNotTableContains(lights.availableOnOffUnits, padded(home.light_group))

    okusim.set("device", { id = home.grouped_blind.unit.id, state = 1 })
    lu.assertFalse(read(blinds).isConnected)
    t.errors(oku.get_overviewGroup { UID = home.socket.uid }, { 2001, "UID", "no valid group found for given uid" })
    t.errors(put(home.socket, {}), { 2001, "UID", "no valid group found for given UID" })
end

function tests.a_list_shows_members_that_join_between_its_groups(home)
    local blinds = home.blind_group
    local hash = okusim.get("device", { id = blinds.id }).group_hash
    okusim.at_lock(2, function() okusim.set("device", { id = home.blind.unit.id, group_hash = hash }) end)
    local groups = t.ok(oku.get_overviewGroups())
    lu.assertEquals(groups[1].name, home.light_group.name)
    lu.assertEquals(t.find(groups, blinds).memberUnitUids, { home.blind.unit.uid, home.grouped_blind.unit.uid })
end

function tests.created_edited_and_deleted(home)
    local socket, taken, lamp = home.socket, home.grouped_socket, home.lamp.unit
    local group = { name = "Upstairs" }
    local uid = t.ok(oku.post_configurationGroup { name = group.name, memberUnitUids = { socket.uid, taken.uid } }).UID
    t.sent(change(ADD, group, socket), change(REMOVE, home.light_group, taken), change(ADD, group, taken))
    lu.assertEquals(#uid, 20)
    group.uid, group.id = uid:match("^%Z*"), oku.GetIDByAIN(uid)
    t.has(read(group), { name = "Upstairs", memberUnitUids = { socket.uid, taken.uid } })

    t.ok(put(group, { onOffMasterUid = socket.uid, memberUnitUids = { taken.uid, lamp.uid } }))
    t.sent(change(MASTER, group, socket), change(ADD, group, lamp), change(REMOVE, group, socket))
    t.has(read(group), { onOffMasterUid = padded(socket), memberUnitUids = { taken.uid, lamp.uid } })

    t.errors(put(group, { name = "", onOffMasterUid = "nobody" }), { 1003, "name", "provided name is too short" })
    t.sent(change(MASTER, group, {}))
    lu.assertEquals(read(group).onOffMasterUid, "\0")

    t.ok(oku.delete_configurationGroup { UID = uid })
    t.sent(change(REMOVE, group, taken), change(REMOVE, group, lamp), t.command(group.id, 8))
    lu.assertNil(t.find(t.ok(oku.get_overviewGroups()), group))
end

function tests.a_new_group_is_a_unit_of_its_kind(home)
    for category, case in pairs {
        switchable = { home.socket, "onOffInterface" },
        blind = { home.blind.unit, "blindInterface" },
        thermostat = { home.thermostat },
    } do
        local uid = t.ok(oku.post_configurationGroup { name = category, memberUnitUids = { case[1].uid } }).UID
        lu.assertEquals(read({ uid = uid }).groupCategory, bytes.padded(category, 11))
        local interfaces = t.ok(oku.get_overviewUnit { UID = uid }).interfaces
        lu.assertNotNil(interfaces[case[2]] or okusim.get("hkr", { id = oku.GetIDByAIN(uid) }))
    end
end

function tests.members_join_the_addressed_group_although_another_has_its_name(home)
    local twin = fixtures.group(950, "Lights", "switchable", { home.socket })
    t.ok(put(twin, { memberUnitUids = { home.socket.uid, home.lamp.unit.uid } }))
    t.sent(change(ADD, twin, home.lamp.unit))
end

function tests.bad_members_change_nothing(home)
    local socket, blind, repeater = home.socket.uid, home.blind.unit.uid, home.repeater.uid
    local no_text = { 1001, MEMBERS, "element 2 of memberUnitUids is not a string" }
    for members, expected in pairs {
        [{}] = { 1009, MEMBERS, "provide at least one group.memberUnitUid" },
        [{ socket, 17, socket }] = no_text,
        [{ socket, [3] = socket }] = no_text,
        [{ socket, "x" }] = { 1000, MEMBERS, "provided memberUnitUid x does not belong to a valid unit" },
        [{ socket, blind }] = { 1000, MEMBERS,
            "provided memberUnits have different categories and can't be combined in a group" },
        [{ repeater }] = { 1000, MEMBERS,
            "provided memberUnit " .. repeater .. " does not have a valid category for adding to group" },
    } do
        t.refused(put(home.light_group, { memberUnitUids = members }), expected)
        t.refused(oku.post_configurationGroup { name = "New", memberUnitUids = members }, expected)
    end
    okusim.log()
    t.refused(put(home.light_group, { memberUnitUids = { blind } }),
        { 1000, MEMBERS, "new memberUnits do not have fitting groupCategory" })
    t.logged("[shrest][put_configuration_memberUnitUids (N)][ERROR] error on memberUnitUid " .. blind)
    t.refused(put(fixtures.group(950, "Empty", "blind", {}), {}),
        { 4000, "groupMemberList", "no valid groupMemberList" })
end

function tests.a_bad_master_stops_the_request(home)
    local function refused(group, master, message)
        t.refused(put(group, { onOffMasterUid = master.uid, memberUnitUids = { master.uid } }),
            { 1000, "onOffMasterUid", message })
    end
    refused(home.blind_group, home.blind.unit, "only groups with groupCategory switchable allow for a onOffMaster")
    refused(home.light_group, home.thermostat, "provided onOffMasterUid does not belong to a switchable unit and "
        .. "therefore can't be set as a onOffMasterUnit")
    okusim.set("device", { id = home.socket.id, state = 0 })
    refused(home.light_group, home.socket,
        "no valid onOffMasterUnit found for given onOffMasterUid " .. home.socket.uid)
end

function tests.takes_the_first_fifty_members()
    local uids = {}
    for i = 1, 60 do
        uids[i] = fixtures.socket(5000 + i, "Socket").uid
    end
    local uid = t.ok(oku.post_configurationGroup { name = "Many", memberUnitUids = uids }).UID
    lu.assertEquals(read({ uid = uid }).memberUnitUids, { unpack(uids, 1, 50) })
end

function tests.creation_that_fails(home)
    local function post(name)
        return oku.post_configurationGroup { name = name, memberUnitUids = { home.socket.uid } }
    end
    t.refused(post("Lights"), { 2006, "name", "group with name 'Lights' already exists" })
    okusim.set("group", { id = home.blind_group.id, in_use = 0 })
    t.refused(post("Blinds"), { 4000, "name", "group already exists, name check failed" })
    t.refused(oku.post_configurationGroup { name = "New" }, { 1009, MEMBERS, "please provide a memberUnitUids list" })

    okusim.hold(true)
    t.errors(post("New"),
        { 2004, nil, "internal timeout, group creation could not be finished in time and may be incomplete" })
    lu.assertEquals(okusim.slept(), 5000)
    okusim.at_lock(2, function() fixtures.group(950, "New", "switchable", {}) end)
    t.errors(post("New"), { 2004, nil, "no member found in newly created group, this could be a internal timeout "
        .. "problem please check groups to see if group was created anyways" })
end

function tests.commands_move_a_device_between_groups(home)
    local socket, lights, new = home.grouped_socket, home.light_group, { name = "Upstairs" }
    lu.assertEquals(select("#", oku.EditDeviceGroup(socket.id, "Lights")), 0)
    oku.EditDeviceGroup(home.socket.id, "")
    t.sent()
    oku.EditDeviceGroup(socket.uid, "Upstairs")
    t.sent(change(REMOVE, lights, socket), change(ADD, new, socket))
    local groups = t.ok(oku.get_overviewGroups())
    t.has(groups[#groups], { name = "Upstairs", memberUnitUids = { socket.uid } })

    oku.EditDeviceGroup(home.socket.id, "Lights")
    oku.EditDeviceGroup(home.grouped_lamp.unit.id, "")
    t.sent(change(ADD, lights, home.socket), change(REMOVE, lights, home.grouped_lamp.unit))
    lu.assertEquals(read(lights).memberUnitUids, { home.socket.uid })

    okusim.set("device", { id = socket.id, group_hash = 77 })
    oku.EditDeviceGroup(socket.id, "")
    oku.EditDeviceGroup(socket.id, "Lights")
    t.logged("device->group_hash 77 present, group not found",
        "device->basicdevice.group_hash 77 present, group not found")
    t.sent(change(ADD, lights, socket))
    t.raises("ungültige device-id", oku.EditDeviceGroup, 777, "Lights")
end

function tests.commands_set_masters(home)
    local lights, socket = home.light_group, home.socket
    oku.SetGroupMasterDevice(lights.id, socket.uid)
    lu.assertEquals(read(lights).onOffMasterUid, padded(socket))
    oku.SetGroupMasterDevice(lights.id, 777)
    oku.SetTemplateMasterDevice(63001, socket.id)
    t.sent(change(MASTER, lights, socket), change(MASTER, lights, {}), t.command(63001, 135, { [0] = socket.uid }, 20))
    t.raises("SetGroupMasterDevice ungueltige Device-ID 777 oder MasterID", oku.SetGroupMasterDevice, 777, socket.id)
    t.raises("Master device not found", oku.SetTemplateMasterDevice, 63001, 777)
end

function tests.command_sets_the_temperature_control(home)
    local id, sensor = home.light_group.id, home.repeater
    local function rule(enabled, sensor_id, ain)
        return t.command(id, 37, {
            [0] = u32(id) .. u32(1) .. u32(3), [12] = bytes.u8(enabled) .. "\1" .. bytes.u16(220) .. bytes.u16(-15),
            [18] = "\10", [20] = u32(sensor_id), [24] = ain,
        }, 44)
    end
    oku.SetGroupTemperatureControl(id, 1, sensor.uid, 257, 220, -15)
    oku.SetGroupTemperatureControl(id, 0, 777, 1, 220, -15)
    t.sent(rule(1, sensor.id, sensor.uid), rule(0, 777))
    t.raises("SetGroupTemperatureControl failed: TempSensorId 777", oku.SetGroupTemperatureControl, id, 1, 777, 1, 2, 1)
    t.raises("ungueltige Device-ID 777", oku.SetGroupTemperatureControl, 777, 1, sensor.id, 1, 2, 1)
end

return tests
