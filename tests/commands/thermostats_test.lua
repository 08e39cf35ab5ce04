local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local th = require "thermostat_support"
local u32 = require("okusim.bytes").u32

local NOW, period = th.NOW, th.period
local tests = {}

local function special(mode, time, temperature)
    return u32(mode) .. u32(time) .. u32(NOW) .. (temperature or "\255")
end

function tests.the_table_has_every_key(home)
    local unit = home.configured_thermostat
    okusim.set("hkr", { id = unit.id, flags = 64, set_point_time = 77, lock = 256 + 4 })
    local shown = oku.GetHKR(unit.uid)
    t.has(shown, {
        ID = unit.id, TSOLL = 42, Heiztemp = 42, Absenktemp = 32, Offset = -2, TIST = 43, Lock = 4, ErrorCode = 0,
        ExtTempsensorID = home.repeater.id, temperatureRangeLock = { enabled = 1, min = 253, max = 48 },
        WindowOpenActiv = 0, WindowOpenActivEndTime = 0, BoostActiv = 0, BoostActivEndTime = 0,
        NextChange = { endperiod = 0, tchange = 255 },
        Summertime = { enabled = 1, activ = 0, startday = 1, startmonth = 6, endday = 31, endmonth = 8 },
        Battery = 80, BatteryLow = 0, isBatteryPowered = 1, isExternallyPowered = 0, isPrepAdapSupported = 1,
        isTemperatureStepsSupported = 1, temperatureSteps = { 253, 32, 38, 42, 254 },
        AdaptivActiv = 1, AdaptivSupported = 1, adaptiveHeatingRunning = 1, LastActivatedTimeTSoll = 77,
        WindowOpenTrigger = 8, WindowOpenTimer = 10, WindowSensors = { home.paired_contact.unit.uid },
        TimerControl = { EndTimeTimestamp = 0, LastActivatedTime = 0, Mode = 255 },
    })
    lu.assertEquals({ #shown.Holidays, shown.Holidays.activ, shown.Holidays[4].enabled }, { 4, 0, 0 })
    lu.assertEquals(shown.Holidays[1], {
        starthour = 12, startday = 23, startmonth = 12, startyear = 128,
        endhour = 18, endday = 2, endmonth = 1, endyear = 128, Temp = 30, enabled = 1,
    })

    okusim.remove("device", { id = unit.id })
    t.has(oku.GetHKR(unit.id), { Battery = 0, BatteryLow = 255, AdaptivSupported = 0, WindowSensors = {} })
    okusim.set("hkr", { id = home.comet.id, flags = 16 + 64, adaptive = 1 })
    t.has(oku.GetHKR(home.comet.id), {
        WindowOpenActiv = 1, AdaptivActiv = 0, adaptiveHeatingRunning = 0, isTemperatureStepsSupported = 0,
        isPrepAdapSupported = 0,
        Summertime = { enabled = 0, activ = 0, startday = 1, startmonth = 5, endday = 1, endmonth = 9 },
    })
    lu.assertEquals(select("#", oku.GetHKR(home.socket.id)), 0)
    okusim.initialised(false)
    lu.assertEquals(select("#", oku.GetHKR(home.comet.id)), 0)
end

function tests.each_command_sends_its_bytes_and_reads_back(home)
    local id, sensor = home.thermostat.id, home.socket
    for _, case in ipairs {
        { "SetHKRTemperatures", { 40, 30, 44, -3 }, 57, "\40\30\44\253\255\0\0\0" .. u32(NOW),
            { TSOLL = 40, Absenktemp = 30, Heiztemp = 44, Offset = -3, LastActivatedTimeTSoll = NOW } },
        { "SetHKRTemperatures", { 40, 255, 255, 128 }, 57, "\40\255\255\128\255", { Heiztemp = 44, Offset = -3 } },
        { "ModifyHKRTSoll", { -2 }, 57, "\255\255\255\128\255\0\0\0\0\0\0\0\254", { TSOLL = 38 } },
        { "SetBoost", { 0, 10 }, 117, special(0, 600), { BoostActiv = 1, BoostActivEndTime = NOW + 600 } },
        { "SetBoost", { 1, 0 }, 117, special(255, 0), { BoostActiv = 0 } },
        { "SetBoost", { 1, t.below(NOW) }, 117, special(1, t.below(NOW)),
            { BoostActiv = 0, TimerControl = { EndTimeTimestamp = 0, LastActivatedTime = 0, Mode = 255 } } },
        { "SetWindowOpen", { 0, 1 }, 117, special(2, 60), { WindowOpenActivEndTime = NOW + 60 } },
        { "SetWindowOpen", { 1, NOW }, 117, special(3, NOW), { WindowOpenActiv = 1 } },
        { "SetWindowOpen", { 2, 5 }, 117, special(255, 0), { WindowOpenActiv = 0 } },
        { "SetOverride", { 0, 0, 44 }, 117, special(4, 0, "\44"), {} },
        { "SetOverride", { 1, 9, 46 }, 117, special(5, 9, "\46"),
            { TimerControl = { EndTimeTimestamp = 9, LastActivatedTime = NOW, Mode = 5, TOverride = 46 } } },
        { "SetDeviceLock", { 256 + 7 }, 35, u32(65535) .. u32(7), { Lock = 7 } },
        { "SetHKRTemperatureRangeLock", { 1, 253, 20 }, 85, "\1\253\20",
            { temperatureRangeLock = { enabled = 1, min = 253, max = 20 } } },
        { "SetHKRTemperatureSteps", { 16, 20, 30, 40, 254 }, 201, "\16\20\30\40\254",
            { temperatureSteps = { 16, 20, 30, 40, 254 } } },
        { "SetHKRWindowOpen", { 4, 20 }, 60, "\4\20", { WindowOpenTrigger = 4, WindowOpenTimer = 20 } },
        { "SetHKRExternalTempsensor", { sensor.id }, 76, sensor.uid, { ExtTempsensorID = sensor.id } },
        { "DisableHKRExternalTempsensor", {}, 76, "", { ExtTempsensorID = 0 } },
        { "SetHKRExternalTempsensor", { 777 }, 76, "", {} },
        { "SetHKRAdaptHeat", { 1 }, 133, "\1", { AdaptivActiv = 1 } },
        { "SetHKRPrepCommand", {}, 200, u32(1), { ErrorCode = 5 } },
        { "SetHKRAdapCommand", {}, 200, u32(2), { ErrorCode = 0 } },
        { "SetHKRSummertime", { 1, 2, 3, 4, 9 }, 62, u32(1) .. period(0, 0, 2, 3, 128, 23, 4, 9, 128, 253),
            { Summertime = { enabled = 1, activ = 1, startday = 2, startmonth = 3, endday = 4, endmonth = 9 } } },
        { "SetHKRSummertime", { { startday = 2.9, endmonth = 9 } }, 62,
            u32(1) .. period(0, 128, 2, 1, 128, 128, 1, 9, 128, 255), {} },
        { "DisableHKRSummertime", {}, 62, u32(1) .. u32(0) .. "\128\1\6\128\128\31\8\128\255\255\255\255", {} },
    } do
        lu.assertEquals(select("#", oku[case[1]](id, unpack(case[2]))), 0)
        t.sent(t.command(id, case[3], { [0] = case[4] }))
        t.has(oku.GetHKR(id), case[5])
        t.raises("ungueltige Device-ID 777", oku[case[1]], 777, unpack(case[2]))
    end
end

function tests.the_table_shows_the_timer_and_its_next_change(home)
    local unit = home.thermostat
    t.ok(oku.put_configurationUnit { UID = unit.uid, timer = { timerMode = "weekly", weekly = {
        { time = 360, temperaturePreset = "comfort" }, { time = 2 * 1440 + 1020, temperaturePreset = "reduced" },
    } } })
    local shown = oku.GetHKR(unit.id)
    lu.assertEquals(shown.NextChange, { endperiod = NOW + 3600, tchange = 32 })
    lu.assertEquals(shown.Timer.EnabledTimer, "weekly")
end

function tests.a_template_needs_no_record_but_another_device_is_refused(home)
    oku.SetHKRTemperatures(63999, 252, 255, 255, 128)
    t.sent(t.command(63999, 57, { [0] = "\252\255\255\128\255" }))
    t.raises("ungueltige Device-ID 63999", oku.SetBoost, 63999, 0, 1)
    t.raises("ungueltige Device-ID " .. home.socket.id, oku.ModifyHKRTSoll, home.socket.id, 1)
end

function tests.refuses_what_the_thermostat_cannot_do(home)
    local id, comet = home.thermostat.id, home.comet.id
    for _, range in ipairs { { 40, 30 }, { 20, 253 }, { 254, 56 }, { 253, 255 } } do
        t.raises("ungueltiger Temperaturbereich max muss >= min", oku.SetHKRTemperatureRangeLock, id, 1, unpack(range))
    end
    t.raises("nicht verfügbar für dieses Gerät", oku.SetHKRTemperatureRangeLock, comet, 1, 20, 20)
    t.raises("SetHKRTemperatureSteps is not supported", oku.SetHKRTemperatureSteps, comet, 1, 2, 3, 4, 5)
    t.raises("SetHKRPrepCommand is not supported", oku.SetHKRPrepCommand, comet)
    t.raises("SetHKRAdapCommand is not supported", oku.SetHKRAdapCommand, comet)
    t.raises("SetHKRAdapCommand is only supported if ErrorCode==5", oku.SetHKRAdapCommand, id)
    lu.assertErrorMsgContains("bad argument #3", oku.SetHKRTemperatureRangeLock, id, 1, t.NAN, 40)
    lu.assertErrorMsgContains("duration out of range", oku.SetBoost, id, 0, 2 ^ 30 + 1)
    t.sent()
end

function tests.during_a_period_only_the_local_lock_changes(home)
    local unit, comet = home.thermostat, home.comet
    th.start_holiday(unit)
    th.start_holiday(comet)
    lu.assertEquals({ oku.GetHKR(unit.id).Lock, oku.GetHKR(comet.id).Lock }, { 3, 7 })
    okusim.set("hkr", { id = unit.id, lock = 1 })
    oku.SetDeviceLock(comet.id, 4)
    oku.SetDeviceLock(unit.id, 2)
    oku.SetDeviceLock(unit.id, 6)
    t.sent(t.command(unit.id, 35, { [0] = u32(65535) .. u32(5) }))
    lu.assertEquals(oku.GetHKR(unit.id).Lock, 5)
end

function tests.a_socket_takes_the_lock_and_the_offset_too(home)
    local id = home.socket.id
    oku.SetDeviceLock(id, 4)
    oku.SetDeviceLock(id, 4)
    oku.SetTemperatureOffset(id, -15)
    t.sent(t.command(id, 35, { [0] = u32(65535) .. u32(4) }), t.command(id, 23, { [0] = u32(-15) .. u32(1) }),
        t.command(id, 31, { [0] = u32(1) .. u32(1) }))
    lu.assertEquals(okusim.get("temperature", { id = id }).offset, 65536 - 15)
    okusim.fail("send", 1)
    t.raises("oku_extiface_send_payload failed, errno: 5", oku.SetTemperatureOffset, id, 1)

    okusim.remove("device", { id = id })
    t.raises("ungueltige Device-ID " .. id, oku.SetDeviceLock, id, 0)
    t.raises("pSetTemperatureOffset ungueltige Device-ID " .. id, oku.SetTemperatureOffset, id, 1)
end

function tests.holidays_inherit_from_the_one_before(home)
    local unit = home.configured_thermostat
    local function sent(entries)
        t.sent(t.command(unit.id, 62, { [0] = u32(4) .. table.concat(entries) }, 68))
    end
    oku.SetHKRHolidays(unit.id, {
        { enabled = 1, startday = 10, startmonth = 3, startyear = 24, endhour = 20, endday = 14, endmonth = 3,
            endyear = 24, Temp = 30 },
        { startmonth = 4, endmonth = 4, Temp = "warm" }, false, { enabled = 0 },
    })
    sent {
        period(1, 1, 10, 3, 24, 20, 14, 3, 24, 30), period(2, 1, 10, 4, 24, 20, 14, 4, 24, 30), ("\0"):rep(16),
        period(4, 128, 10, 4, 24, 128, 14, 4, 24, 255),
    }
    lu.assertEquals(oku.GetHKR(unit.id).Holidays.activ, 1)
    t.has(th.get(unit), {
        isHolidayActive = true, summerPeriod = { enabled = true, startTime = 152 * 1440, endTime = 243 * 1440 },
    })

    oku.DisableHKRHolidays(unit.id)
    local entries = {}
    for index = 1, 4 do
        entries[index] = period(index, 128, 1, 1, 128, 128, 1, 1, 128, 255)
    end
    sent(entries)
    lu.assertIs(th.get(unit).holidayPeriods.periods, t.EMPTY)

    t.raises("ungueltiger Parametercount(3)", oku.SetHKRHolidays, unit.id, { {}, {}, {} })
    t.raises("Temp out of range", oku.SetHKRHolidays, unit.id, { {}, {}, {}, { Temp = t.NAN } })
    okusim.fail("alloc", 1)
    t.raises("Speichermangel, malloc Fehler", oku.DisableHKRHolidays, unit.id)
    okusim.fail("write", 1)
    t.raises("oku socket write failed", oku.DisableHKRHolidays, unit.id)
end

function tests.window_sensors_come_and_go(home)
    local id, old, new = home.configured_thermostat.id, home.paired_contact.unit.uid, home.contact.unit.uid
    oku.AddHKRWindowSensor(id, new)
    lu.assertItemsEquals(oku.GetHKR(id).WindowSensors, { old, new })
    oku.RemoveHKRWindowSensor(id, old)
    lu.assertEquals(oku.GetHKR(id).WindowSensors, { new })
    oku.RemoveAllHKRWindowSensors(id)
    lu.assertEquals(oku.GetHKR(id).WindowSensors, {})
    t.sent(t.command(id, 132, { [0] = u32(1) .. new }, 24), t.command(id, 132, { [0] = u32(2) .. old }, 24),
        t.command(id, 132, { [0] = u32(2) }, 24))

    t.raises("Expected exactly two argument, but received 1", oku.RemoveHKRWindowSensor, id)
    t.raises("Expected exactly 1 argument, but received 2", oku.RemoveAllHKRWindowSensors, id, new)
    t.raises("invalid sensor_ain 'x'", oku.AddHKRWindowSensor, id, "x")
    for _, ain in ipairs { home.motion_sensor.unit.uid, home.socket.uid } do
        t.raises(("invalid sensor_ain '%s', only window_open_close or door_open_close supported"):format(ain),
            oku.AddHKRWindowSensor, id, ain)
    end
    okusim.initialised(false)
    oku.AddHKRWindowSensor(id, new)
    t.sent()
end

return th.at_fixed_time(tests)
