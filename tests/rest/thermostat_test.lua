local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local th = require "thermostat_support"

local NOW, celsius, get, put, u32 = th.NOW, th.celsius, th.get, th.put, bytes.u32
local ON, OFF = { mode = "on" }, { mode = "off" }
local tests = {}

local function take_nan(object, key)
    lu.assertNaN(object[key])
    object[key] = nil
end

local function keys_of(object)
    local keys = {}
    for key in pairs(object) do
        keys[#keys + 1] = key
    end
    table.sort(keys)
    return table.concat(keys, " ")
end

function tests.overview_shows_every_key(home)
    okusim.set("hkr", {
        id = home.thermostat.id, comfort = 56, reduced = 15, flags = 64, valve_state = 3, lock = 4,
        special_mode = 1, special_mode_end = NOW,
    })
    local shown = get(home.thermostat, "get_overviewUnit")
    take_nan(shown.windowOpenMode, "endTime")
    take_nan(shown.nextChange, "changeTime")
    lu.assertEquals(shown, {
        state = "valid", thermostatState = "valveMotion", setPointTemperature = celsius(21),
        comfortTemperature = celsius(28), reducedTemperature = { mode = "unknown" },
        isLockedDeviceLocal = true, isLockedDeviceApi = false, boost = { enabled = true, endTime = NOW },
        isAdaptiveActive = true, isHolidayActive = false, isSummertimeActive = false, nextChange = {},
        temperatureRangeLock = { isTemperatureLock = false, minimum = celsius(8), maximum = celsius(28) },
        temperatureSteps = { OFF, celsius(16), celsius(19), celsius(21), ON },
        isRemoteInstallationSupported = true, windowOpenMode = { enabled = false },
    })
end

function tests.configuration_shows_the_sensors(home)
    local unit = home.configured_thermostat
    okusim.remove("device", { id = home.contact.unit.id })
    local shown = get(unit)
    t.has(shown.windowOpenMode, {
        sensorMode = "external", internalSensitivity = "medium", internalDuration = 10,
        externalSensorUids = { t.padded_uid(home.paired_contact.unit) },
    })
    t.has(shown.temperatureOffset, {
        sensorMode = "external", internalOffset = -1, externalSensorUid = t.padded_uid(home.repeater),
    })
    t.has(shown, { adaptiveHeatingModeEnabled = true, lockedDeviceApiEnabled = false })
    lu.assertTrue(shown.temperatureRangeLock.temperatureLockEnabled)
    local contacts, thermometers = shown.windowOpenMode.externalAvailableSensors,
        shown.temperatureOffset.externalAvailableSensors
    lu.assertTableContains(contacts, t.padded_uid(home.paired_contact.unit))
    lu.assertNotTableContains(contacts, t.padded_uid(home.contact.unit))
    lu.assertNotTableContains(contacts, t.padded_uid(home.motion_sensor.unit))
    lu.assertTableContains(thermometers, t.padded_uid(home.thermostat))
    lu.assertNotTableContains(thermometers, t.padded_uid(unit))

    okusim.set("hkr", { id = home.thermostat.id, window_sensitivity = 5, valve_state = 7, external_sensor = "gone" })
    shown = get(home.thermostat)
    t.has(shown.windowOpenMode, { sensorMode = "internal", internalSensitivity = "unknown" })
    lu.assertIs(shown.windowOpenMode.externalSensorUids, t.EMPTY)
    lu.assertEquals({ shown.thermostatState, shown.temperatureOffset.externalSensorUid }, { "noError", "" })
    t.logged("[shrest][get_configuration_windowOpenMode (N)][ERROR] unknown internalSensitivity in windowOpenMode")
end

function tests.groups_simple_models_and_missing_records_show_less(home)
    local group = get(home.heating_group)
    lu.assertEquals(keys_of(group.windowOpenMode), "enabled endTime")
    lu.assertNil(group.thermostatState or group.temperatureOffset or group.lockedDeviceLocalEnabled)

    okusim.set("hkr", { id = home.comet.id, flags = 16 })
    local comet = get(home.comet)
    lu.assertEquals(keys_of(comet), "boost comfortTemperature holidayPeriods isHolidayActive "
        .. "isRemoteInstallationSupported isSummertimeActive lockedDeviceApiEnabled lockedDeviceLocalEnabled "
        .. "nextChange reducedTemperature setPointTemperature state summerPeriod temperatureOffset "
        .. "thermostatState windowOpenMode")
    take_nan(comet.windowOpenMode, "endTime")
    lu.assertEquals(comet.windowOpenMode,
        { enabled = true, sensorMode = "internal", internalSensitivity = "medium", internalDuration = 10 })
    lu.assertEquals(comet.temperatureOffset, { sensorMode = "internal", internalOffset = 0 })

    okusim.remove("hkr", { id = home.thermostat.id })
    lu.assertEquals(get(home.thermostat), { state = "unknown" })
    t.refused(put(home.thermostat, {}), { 1000, "UID", "not a valid thermostat unit" })
    okusim.set("device", { id = home.thermostat.id, state = 1 })
    lu.assertEquals(get(home.thermostat), { state = "notConnected" })
end

function tests.the_range_lock_depends_on_model_and_firmware(home)
    for _, case in ipairs {
        { 0x60006, "5.08", false, false }, { 0x60007, "5.09", true, true }, { 0x6000B, "5.19", false, false },
        { 0x6000B, "5.20", true, true }, { 0x6000B, "6", false, false }, { 0x6000B, "6.", true, false },
        { 0x60005, "9.99", false, false }, { 0x60003, "", true, true },
    } do
        okusim.set("device", { id = home.thermostat.id, product_code = case[1], version = case[2] })
        lu.assertEquals(get(home.thermostat).temperatureRangeLock ~= nil, case[3], case[2])
        lu.assertEquals(oku.GetHKR(home.thermostat.id).temperatureRangeLock ~= nil, case[4], case[2])
    end
end

function tests.the_next_change_follows_the_weekly_timer_and_the_wall_clock(home)
    local function entry(index, following, minute, action)
        okusim.set("time_entry", { index = index, next = following, item = minute * 256 + action * 32 + 5 })
    end
    -- The clock is set to the second change below, which lies on a multiple of 128 s as a float holds it.
    entry(21000, 21001, 6 * 60, 1) -- Sunday
    entry(21001, 21000, 4 * 1440, 0) -- Thursday, at midnight
    okusim.set("hkr", { id = home.thermostat.id, weekly_first = 21000, weekly_enabled = 1 })
    lu.assertEquals(get(home.thermostat).nextChange, { changeTime = NOW + 8 * 3600, temperatureChange = celsius(16) })
    okusim.clock(NOW + 8 * 3600)
    lu.assertEquals(oku.GetHKR(home.thermostat.id).NextChange, { endperiod = NOW + 86 * 3600, tchange = 42 })

    okusim.setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3")
    okusim.clock(1711800000) -- the day before summer time begins
    entry(21001, 21001, 3 * 1440, 0) -- and the ring never closes
    lu.assertEquals(get(home.thermostat).nextChange.changeTime, 1711857600) -- 04:00 UTC

    okusim.clock(0)
    lu.assertNaN(get(home.thermostat).nextChange.changeTime)
    okusim.clock(NOW)
    entry(21000, 21000, 0, 2) -- an empty table
    lu.assertNaN(get(home.thermostat).nextChange.changeTime)
end

function tests.every_key_is_sent_in_order_and_reads_back(home)
    local unit, id, contact = home.new_thermostat, home.new_thermostat.id, home.contact.unit
    local request = {
        setPointTemperature = celsius(20.7), reducedTemperature = { mode = "offish" }, comfortTemperature = celsius(28),
        windowOpenMode = {
            enabled = true, endTime = NOW + 86400, sensorMode = "external", internalSensitivity = "low",
            internalDuration = 120, externalSensorUids = { t.padded_uid(contact) },
        },
        temperatureOffset = {
            sensorMode = "external", internalOffset = -2.5, externalSensorUid = t.padded_uid(home.socket),
        },
        lockedDeviceLocalEnabled = true, lockedDeviceApiEnabled = true, adaptiveHeatingModeEnabled = true,
        temperatureRangeLock = { temperatureLockEnabled = true, minimum = OFF, maximum = celsius(24) },
        temperatureSteps = { OFF, celsius(8), celsius(8), celsius(20), ON },
        triggerRemoteInstallationCommands = "adapt",
    }
    t.ok(put(unit, request))
    t.sent(
        t.command(id, 57, { [0] = "\41\255\255\128\255", [8] = u32(NOW) }),
        t.command(id, 117, { [0] = u32(3) .. u32(NOW + 86400) .. u32(NOW) .. "\255" }),
        t.command(id, 57, { [0] = "\255\253\255\128\255" }),
        t.command(id, 57, { [0] = "\255\255\56\128\255" }),
        t.command(id, 60, { [0] = "\12\120" }),
        t.command(id, 132, { [0] = u32(2) }, 24),
        t.command(id, 132, { [0] = u32(1) .. contact.uid }, 24),
        t.command(id, 57, { [0] = "\255\255\255\251\255" }),
        t.command(id, 76, { [0] = home.socket.uid }),
        t.command(id, 35, { [0] = u32(65535) .. u32(7) }),
        t.command(id, 85, { [0] = "\1\253\48" }),
        t.command(id, 201, { [0] = "\253\16\16\40\254" }),
        t.command(id, 133, { [0] = "\1" }),
        t.command(id, 200, { [0] = u32(2) }))

    local shown = get(unit)
    shown.windowOpenMode.externalAvailableSensors, shown.temperatureOffset.externalAvailableSensors = nil, nil
    request.setPointTemperature, request.reducedTemperature = celsius(20.5), OFF
    request.triggerRemoteInstallationCommands, request.thermostatState = nil, "noError"
    t.has(shown, request)

    -- Of unchanged settings, only the set point is sent again, without a time.
    t.ok(put(unit, {
        setPointTemperature = celsius(20.5), lockedDeviceApiEnabled = true, temperatureSteps = request.temperatureSteps,
        windowOpenMode = { sensorMode = "internal" }, temperatureOffset = { sensorMode = "internal" },
    }))
    t.sent(t.command(id, 57, { [0] = "\41\255\255\128\255" }), t.command(id, 60, { [0] = "\128\128" }),
        t.command(id, 132, { [0] = u32(2) }, 24), t.command(id, 76))
    t.has(get(unit).windowOpenMode, { sensorMode = "internal", internalDuration = 120 })
end

function tests.the_overview_and_groups_take_fewer_keys(home)
    t.ok(put(home.thermostat, { comfortTemperature = ON, boost = { enabled = false, endTime = 5 } },
        "put_overviewUnit"))
    t.sent(t.command(home.thermostat.id, 117, { [0] = u32(255), [8] = u32(NOW) .. "\255" }))
    t.refused(put(home.thermostat, { windowOpenMode = {} }, "put_overviewUnit"),
        { 1009, "enabled", "enabled not present" })

    t.ok(put(home.heating_group, {
        comfortTemperature = ON, temperatureOffset = {}, lockedDeviceLocalEnabled = true,
        windowOpenMode = { sensorMode = "x" }, triggerRemoteInstallationCommands = "x",
    }))
    t.sent(t.command(home.heating_group.id, 57, { [0] = "\255\255\254\128\255" }))
    lu.assertEquals(get(home.grouped_thermostat).comfortTemperature, ON)
end

function tests.special_modes_end_and_need_the_time(home)
    local unit = home.thermostat
    local ends = t.above(NOW)
    t.errors(put(unit, { boost = { enabled = true, endTime = ends }, windowOpenMode = {} }),
        { 1009, "enabled", "enabled not present" })
    t.sent(t.command(unit.id, 117, { [0] = u32(1) .. u32(ends) .. u32(NOW) .. "\255" }))
    okusim.clock(t.above(ends))
    lu.assertFalse(get(unit).boost.enabled)
    okusim.clock(0)
    lu.assertEquals(get(unit).boost, { enabled = true, endTime = ends })
    t.refused(put(unit, { boost = { enabled = false } }),
        { 2004, nil, "KUMOL!Box or Gateway has no valid time; needed for enabling specialMode (boost/windowOpenMode)" })
end

-- A lock of only a maximum changes the stored one: it is sent with the stored state and minimum, and the rest of
-- the put applies as well.
function tests.a_range_lock_of_only_a_maximum_is_sent_and_the_put_goes_on(home)
    local unit, id = home.new_thermostat, home.new_thermostat.id
    okusim.set("hkr", { id = id, range_lock = 1, range_minimum = 32, range_maximum = 48 })
    t.ok(put(unit, { temperatureRangeLock = { maximum = celsius(26) }, adaptiveHeatingModeEnabled = true }))
    t.sent(t.command(id, 85, { [0] = "\1\32\52" }), t.command(id, 133, { [0] = "\1" }))
    t.has(get(unit), { adaptiveHeatingModeEnabled = true,
        temperatureRangeLock = { temperatureLockEnabled = true, minimum = celsius(16), maximum = celsius(26) } })
end

-- The lock's bytes are compared as they stand (off 253, on 254, a temperature its half degrees): a minimum of off
-- admits every maximum, and a maximum of off lies above every temperature, so that lock is stored as sent.
function tests.a_range_lock_compares_its_bytes_as_they_stand(home)
    local unit, id = home.new_thermostat, home.new_thermostat.id
    local ORDER = "minimum temperature needs to be smaller than maximum temperature"
    for _, case in ipairs {
        { celsius(10), OFF, "\1\20\253" }, { OFF, celsius(20), "\1\253\40" }, { OFF, ON, "\1\253\254" },
        { ON, celsius(20) }, { ON, OFF }, { celsius(20), celsius(19.5) },
    } do
        local response = put(unit, { temperatureRangeLock = { temperatureLockEnabled = true, minimum = case[1],
            maximum = case[2] } })
        if case[3] then
            t.ok(response)
            t.sent(t.command(id, 85, { [0] = case[3] }))
            t.has(get(unit), { temperatureRangeLock = { temperatureLockEnabled = true, minimum = case[1],
                maximum = case[2] } })
        else
            t.refused(response, { 2007, "temperatureRangeLock", ORDER })
        end
    end
end

function tests.bad_values_are_refused(home)
    local RANGE = "temperature has to be in the range of 8.0°C .. 28.0°C"
    local END = "no valid endTime (provided timestamp mustn't be more than 24 hours in the future)"
    local ORDER = "minimum temperature needs to be smaller than maximum temperature"
    local INSTALL, LOCK, STEPS = "triggerRemoteInstallationCommands", "temperatureRangeLock", "temperatureSteps"
    for _, case in ipairs {
        { "setPointTemperature", {}, 1009, "mode", "mode not present" },
        { "setPointTemperature", celsius(28.1), 1002, "temperature", RANGE },
        { "reducedTemperature", celsius(7.9), 1002, "temperature", RANGE },
        { "comfortTemperature", celsius(t.NAN), 1002, "temperature", RANGE },
        { "comfortTemperature", celsius(), 1002, "temperature", RANGE },
        { "setPointTemperature", { mode = "hot" }, 1000, "temperature.mode", "'hot' is not a valid temperature.mode" },
        { "boost", { enabled = true }, 1000, "endTime",
            "no valid endTime (provided timestamp mustn't be equal to zero)" },
        { "boost", { enabled = true, endTime = NOW }, 1002, "endTime", END },
        { "boost", { enabled = true, endTime = t.above(NOW + 86400) }, 1002, "endTime", END },
        { "windowOpenMode", { sensorMode = "internals" }, 1000, "sensorMode", "no valid windowOpenMode.sensorMode" },
        { "windowOpenMode", { internalSensitivity = "lower" }, 1000, "internalSensitivity",
            "'lower' is not a valid windowOpenMode.internalSensitivity" },
        { "windowOpenMode", { internalDuration = 121 }, 1002, "internalDuration",
            "windowOpenMode.internalDuration `121` out of range (1..120)" },
        { "temperatureOffset", { sensorMode = "x" }, 1000, "sensorMode",
            "'x' is not a valid temperatureOffset.sensorMode" },
        { "temperatureOffset", { sensorMode = "internal", internalOffset = t.NAN }, 1002, "internalOffset",
            "internalOffset exceeds range" },
        { "temperatureOffset", { sensorMode = "external", externalSensorUid = "x" }, 1000, "externalSensorUid",
            "no valid temperatureOffset.externalSensorDevice found for given UID x" },
        { "temperatureOffset", { sensorMode = "external", externalSensorUid = home.lamp.uid }, 1000,
            "externalSensorUid", "temperatureOffset.externalSensorUID " .. home.lamp.uid
                .. " doesn't belong to a valid temperature sensor" },
        { LOCK, { minimum = celsius(7) }, 1002, LOCK .. ".temperature", RANGE },
        { LOCK, { maximum = { mode = "x" } }, 1000, LOCK .. ".temperature.mode",
            "'x' is not a valid temperature.mode" },
        { LOCK, { minimum = celsius(20), maximum = celsius(19) }, 2007, LOCK, ORDER },
        { STEPS, { ON, ON, ON, ON }, 2000, STEPS, "temperatureSteps array needs 5 items" },
        { STEPS, { ON, ON, ON, ON, 1 }, 2004, STEPS .. "[]", "temperatureSteps[] not valid" },
        { STEPS, { celsius(8), OFF, ON, ON, ON }, 2004, STEPS .. "[]", "temperatureSteps[] needs to be ordered" },
        { INSTALL, "x", 1000, INSTALL, "'x' is not a valid " .. INSTALL },
        { INSTALL, "adapt", 1000, INSTALL,
            INSTALL .. " 'adapt' is only supported in thermostatState == THERMOSTAT_VALVE_INSTALL" },
    } do
        t.refused(put(home.thermostat, { [case[1]] = case[2] }), { unpack(case, 3, 5) })
    end
end

function tests.bad_window_sensors_are_refused(home)
    local function not_a_sensor(unit, kind)
        local text = "windowOpenMode.externalSensorUID %s doesn't belong to a valid window sensor %s"
        return { { unit.uid }, 1000, "externalSensorUid", text:format(unit.uid, kind) }
    end
    for _, case in ipairs {
        { false, 1009, "externalSensorUids", "no valid windowOpenMode.externalSensorUIDs object" },
        { {}, 1009, "externalSensorUids", "no windowOpenMode.externalSensorUIDs in object" },
        { { 441 }, 1001, "UID", "windowOpenMode.externalSensor UID not valid" },
        not_a_sensor(home.contact, "device"),
        not_a_sensor(home.motion_sensor.unit, "unit"),
    } do
        t.errors(put(home.thermostat, { windowOpenMode = { sensorMode = "external", externalSensorUids = case[1] } }),
            { unpack(case, 2) })
    end
end

function tests.a_simple_model_refuses_what_it_lacks(home)
    local NO_SENSORS = { 3005, "sensorMode", "thermostat unit does not support external sensors" }
    t.refused(put(home.comet, { temperatureRangeLock = {}, temperatureSteps = {}, adaptiveHeatingModeEnabled = true }),
        { 2004, "temperatureRangeLock", "thermostat unit does not support temperatureRangeLock" },
        { 2004, "temperatureSteps", "thermostat unit does not support temperatureSteps" },
        { 3005, "adaptiveHeatingModeEnabled", "thermostat unit does not support adaptive heating mode" })
    t.refused(put(home.comet, { triggerRemoteInstallationCommands = "adapt" }),
        { 1000, "triggerRemoteInstallationCommands", "triggerRemoteInstallationCommands 'adapt' is not supported" })
    t.refused(put(home.comet, { temperatureOffset = { sensorMode = "external", externalSensorUid = "" } }), NO_SENSORS)
    t.errors(put(home.comet, { windowOpenMode = { sensorMode = "external" } }), NO_SENSORS)
end

function tests.the_range_lock_bounds_the_set_point(home)
    local unit = home.thermostat
    for _, case in ipairs {
        { 32, 48, OFF, "mode 'off'", "minimum" }, { 32, 48, ON, "mode 'on'", "maximum" },
        { 32, 48, celsius(15.5), "celsius 15.5 °C", "minimum" },
        { 32, 48, celsius(24.5), "celsius 24.5 °C", "maximum" },
        { 253, 253, celsius(8), "celsius 8.0 °C", "maximum" },
        { 32, 32, celsius(16) }, { 253, 254, OFF }, { 253, 254, ON }, { 253, 254, celsius(8) },
    } do
        okusim.set("hkr", { id = unit.id, range_lock = 1, range_minimum = case[1], range_maximum = case[2] })
        local response = put(unit, { setPointTemperature = case[3] })
        if case[4] then
            t.refused(response, { 1000, "setPointTemperature",
                ("setPointTemperature.%s is out of range for temperatureRangeLock.%s"):format(case[4], case[5]) })
        else
            lu.assertEquals(get(unit).setPointTemperature, case[3])
        end
    end
end

function tests.a_range_lock_keeps_what_is_not_given(home)
    local unit = home.configured_thermostat
    t.ok(put(unit, { temperatureRangeLock = { maximum = ON }, adaptiveHeatingModeEnabled = false }))
    t.sent(t.command(unit.id, 85, { [0] = "\1\253\254" }), t.command(unit.id, 133))
    okusim.set("hkr", { id = unit.id, range_maximum = 255 })
    t.refused(put(unit, { temperatureRangeLock = { temperatureLockEnabled = true } }),
        { 1009, "temperatureRangeLock", "maximum temperature needs to be set" })
end

function tests.a_running_period_guards_the_locks(home)
    local unit = fixtures.thermostat(149, "Hall")
    okusim.set("hkr", { id = unit.id, lock = 1 })
    th.start_holiday(unit)
    th.start_holiday(home.comet)
    lu.assertTrue(get(unit).isHolidayActive)
    t.refused(put(unit, { lockedDeviceApiEnabled = false }), { 3004, "lockedDeviceApiEnabled",
        "not allowed to manipulate lockedDeviceApiEnabled while holiday or summer period are active" })
    t.refused(put(home.comet, { lockedDeviceLocalEnabled = true }), { 3004, "lockedDeviceEnabled",
        "deviceLocks for Comet DECT can't be set while holiday or summer period are active" })
    t.ok(put(home.comet, { lockedDeviceApiEnabled = false }))
    t.ok(put(unit, { lockedDeviceLocalEnabled = true }))
    t.sent(t.command(unit.id, 35, { [0] = u32(65535) .. u32(5) }))
end

function tests.a_failed_send_ends_the_put_except_for_the_window_detection(home)
    local request = { comfortTemperature = ON, windowOpenMode = {}, adaptiveHeatingModeEnabled = true }
    okusim.fail("send", 1)
    t.refused(put(home.thermostat, request), { 4000, nil, "send thermostat.temperature payload failed" })
    okusim.fail("send", 2)
    t.errors(put(home.thermostat, request), { 4000, nil, "send windowOpenMode.internal payload failed" })
    lu.assertTrue(get(home.thermostat).adaptiveHeatingModeEnabled)
end

return th.at_fixed_time(tests)
