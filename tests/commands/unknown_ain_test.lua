-- Commands that act on an id without finding its record, or that give 0 a meaning. An AIN that names no device would
-- give them 0: they raise instead, so that a mistyped AIN neither reaches no device, nor removes a master or a sensor,
-- nor creates a template or turns a lock off, while reporting success. A number keeps its meaning, 0 included.
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local tests = {}

local UNKNOWN = "99999 9999999"
local INVALID = "ungueltige Device-ID 0"

-- { name, the arguments with `device` in the place that is tried, the error of an unknown AIN there }
local function cases(home)
    local template, thermostat, contact = home.switch_template, home.configured_thermostat, home.contact.unit.uid
    local paired = home.paired_contact.unit.uid
    return {
        { "SetSwitchBackTimer", function(device) return device, 5 end, INVALID, template },
        { "SetTamControl", function(device) return device, 5, 1 end, INVALID, template },
        { "SetHttpRequest", function(device) return device, 3, "u" end, INVALID, template },
        { "SetDialHelperTarget", function(device) return device, "**610" end, INVALID, template },
        { "SetCustomNotification", function(device) return device, 2, "a@b.c", "s", "m" end, INVALID, template },
        { "SetLightSunSimulation", function(device) return device, 1, 1 end, INVALID, home.lamp.unit },
        { "SetTemplateMasterDevice", function(device) return device, home.socket.id end, INVALID, template },
        { "AddHKRWindowSensor", function(device) return device, contact end, INVALID, thermostat },
        { "RemoveHKRWindowSensor", function(device) return device, paired end, INVALID, thermostat },
        { "RemoveAllHKRWindowSensors", function(device) return device end, INVALID, thermostat },
        { "SetGroupMasterDevice", function(device) return home.light_group.id, device end,
            "SetGroupMasterDevice ungueltige Device-ID 0 oder MasterID", home.socket },
        { "SetHKRExternalTempsensor", function(device) return home.thermostat.id, device end, INVALID, home.socket },
        { "SetGroupTemperatureControl", function(device) return home.light_group.id, 0, device, 1, 200, 200 end,
            "SetGroupTemperatureControl failed: TempSensorId 0", home.socket },
        -- The temperatures are read like devices too; a device there stands for its id.
        { "SetHKRTemperatureRangeLock", function(device) return thermostat.id, device, 253, 254 end,
            "bad argument #2 to '?' (" .. t.NO_NUMBER_TEXT .. ")", home.socket },
        { "SetHKRTemperatureRangeLock", function(device) return thermostat.id, 1, device, 254 end,
            "bad argument #3 to '?' (" .. t.NO_NUMBER_TEXT .. ")", home.socket },
        -- No device can be created under its own AIN, so only the unknown one is tried.
        { "CreateTemplate", function(device) return device, "Evening", 0, {} end, "name/id error" },
    }
end

local function sent_by(name, ...)
    okusim.sent()
    oku[name](...)
    return okusim.sent()
end

function tests.an_unknown_ain_raises_rather_than_standing_for_id_0(home)
    for _, case in ipairs(cases(home)) do
        local name, arguments, failure = unpack(case)
        t.raises(failure, oku[name], arguments(UNKNOWN))
    end
end

-- Where the device is the command's target, no other value that gives 0 may stand for it either.
function tests.a_target_that_is_no_number_and_names_no_device_raises(home)
    for _, case in ipairs(cases(home)) do
        local name, arguments, failure, device = unpack(case)
        if failure == INVALID and device ~= home.socket then
            for _, value in ipairs { false, {}, print } do
                t.raises(INVALID, oku[name], arguments(value))
            end
            t.raises(INVALID, oku[name], arguments(nil))
        end
    end
end

function tests.a_known_ain_acts_as_its_id(home)
    for _, case in ipairs(cases(home)) do
        local name, arguments, _, device = unpack(case)
        if not device then
            break
        end
        local by_id = sent_by(name, arguments(device.id))
        okusim.sample()
        lu.assertEquals(sent_by(name, arguments(device.uid)), by_id, name)
        lu.assertEquals(#by_id, 1, name)
        okusim.sample()
    end
end

-- Ids travel to the service in 16 bits. A larger one names no device and raises, rather than reach the one whose id
-- is its low 16 bits: 65937 is no way to the lamp 401.
function tests.an_id_beyond_16_bits_names_no_device(home)
    for _, case in ipairs(cases(home)) do
        local name, arguments, failure, device = unpack(case)
        if failure == INVALID and device ~= home.socket then
            for _, id in ipairs { 65536, 65536 + device.id, -1, -2147483647 - 1, 2147483647 } do
                t.raises(("ungueltige Device-ID %d"):format(id), oku[name], arguments(id))
            end
            lu.assertEquals(#sent_by(name, arguments(65535)), 1, name) -- the highest id there can be
            okusim.sample()
        end
    end
end

-- A target that names no device is refused where the command would send to it, after the checks of the other
-- arguments and the initialised test, and a command that looks its device up does that first.
function tests.an_unknown_target_is_refused_where_it_would_be_sent_to(home)
    local contact = home.contact.unit.uid
    for _, case in ipairs {
        { "invalid direction 5", "SetLightSunSimulation", UNKNOWN, 5, 1 },
        { "invalid action 3", "SetLightSunSimulation", UNKNOWN, 1, 3 },
        { "invalid sensor_ain 'nosuch'", "AddHKRWindowSensor", UNKNOWN, "nosuch" },
        { "Master device not found", "SetTemplateMasterDevice", UNKNOWN, UNKNOWN },
        -- A missing thermostat or group comes before its unknown sensor or master, whether the control is enabled
        -- or not.
        { "ungueltige Device-ID 99", "SetHKRExternalTempsensor", 99, UNKNOWN },
        { "ungueltige Device-ID 99", "SetGroupTemperatureControl", 99, 1, UNKNOWN, 1, 200, 200 },
        { "ungueltige Device-ID 99", "SetGroupTemperatureControl", 99, 0, UNKNOWN, 1, 200, 200 },
        { "SetGroupMasterDevice ungueltige Device-ID 99 oder MasterID", "SetGroupMasterDevice", 99, UNKNOWN },
    } do
        t.raises(case[1], oku[case[2]], unpack(case, 3))
    end
    okusim.initialised(false)
    t.raises("!init", oku.SetLightSunSimulation, UNKNOWN, 1, 1)
    oku.AddHKRWindowSensor(UNKNOWN, contact)
    oku.RemoveHKRWindowSensor(UNKNOWN, "x")
    oku.RemoveAllHKRWindowSensors(UNKNOWN)
    t.sent()
end

function tests.the_number_0_is_still_sent(home)
    for _, case in ipairs(cases(home)) do
        local name, arguments = unpack(case)
        lu.assertEquals(#sent_by(name, arguments(0)), 1, name)
        okusim.sample()
    end
end

-- The number 0 has a meaning here: no master, no external sensor.
function tests.the_number_0_still_removes_the_master_and_the_sensor(home)
    local group, socket, thermostat = home.light_group, home.socket, home.thermostat
    oku.SetGroupMasterDevice(group.id, socket.uid)
    local with_master = okusim.sent()
    oku.SetGroupMasterDevice(group.id, 0)
    oku.SetGroupMasterDevice(group.id, 777)
    local removed = okusim.sent()
    lu.assertEquals(#removed, 2)
    lu.assertEquals(removed[1], removed[2])
    lu.assertNotEquals(removed[1].data, with_master[1].data)

    oku.SetHKRExternalTempsensor(thermostat.id, socket.uid)
    lu.assertEquals(oku.GetHKR(thermostat.id).ExtTempsensorID, socket.id)
    oku.SetHKRExternalTempsensor(thermostat.id, 0)
    lu.assertEquals(oku.GetHKR(thermostat.id).ExtTempsensorID, 0)
    t.sent(t.command(thermostat.id, 76, { [0] = socket.uid }), t.command(thermostat.id, 76, {}))
end

return tests
