local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u16, u32 = bytes.u16, bytes.u32

local tests = {}

local SEEN = fixtures.SEEN
local NO_SIMULATION = { sunset = { enabled = 0 }, sunrise = { enabled = 0 } }

local function refresh_of(id)
    local body = u16(5) .. u16(0)
    for _, kind in ipairs { 18, 19, 20, 21, 23 } do
        body = body .. u16(id) .. u16(0) .. u32(kind)
    end
    return { type = 5, data = bytes.padded(body, 1496) }
end

function tests.switches_and_microphones()
    okusim.put("simpleonoff", bytes.block(12, { [0] = u16(16), [2] = "\1", [4] = u32(4), [8] = u32(2) }))
    lu.assertEquals(oku.GetSimpleOnOff(16), { ID = 16, State = 1, DeviceLock = 4, Options = 2 })
    lu.assertEquals(oku.GetSwitch(16),
        { ID = 16, SwitchOn = 1, Options = 2, power_on = { onoff = 2 }, LEDState = 2, SwitchLock = 4 })
    okusim.remove("simpleonoff", { id = 16 })
    t.has(oku.GetSwitch(16), { SwitchOn = 255, Options = 0, SwitchLock = 0 })

    okusim.put("micro", u16(16) .. u16(0) .. u32(1) .. u32(2) .. u32(3) .. u32(4) .. u16(5) .. u16(6) .. u16(7)
        .. u16(8) .. "\9\10\11\12\13\14\15\16\17")
    lu.assertEquals(oku.GetMicrophone(16), { ID = 16, SwitchSoundEventRule = {
        Mode = 1, Action = 2, SignalDuration = 3, ActionResetTime = 4, LowerFreqBound = 5, UpperFreqBound = 6,
        SignalIndicator = 9, SignalIntensity = 10, date = {
            startminuteday = 7, endminuteday = 8, timeenabled = 11, startyear = 12, startmonth = 13, startday = 14,
            endyear = 15, endmonth = 16, endday = 17,
        },
    } })
end

function tests.lamps(home)
    local id = home.lamp.unit.id
    lu.assertEquals(oku.GetLevelControl(id),
        { ID = id, level = 128, levelpercentage = 50, power_on = { levelpercentage = 65535 } })
    lu.assertEquals(oku.GetColorControl(id), {
        ID = id, supported_modes = 5, full_color_supported = 1, current_mode = "temperature", currentmode = 4,
        temperature = 2700, duration = 0, power_on = { current_mode = "", currentmode = 0 },
        sunlight_simulation = NO_SIMULATION,
    })

    okusim.set("color_control", { id = id, [4] = (u32(0) .. u16(10) .. u16(12) .. "\20\21\0\0"):rep(2) })
    okusim.set("etsi_unit", { id = id, sunrise = 1 })
    local color = {
        current_mode = "hs", currentmode = 1, unmapped_hue = 10, hue = 12, unmapped_saturation = 20, saturation = 21,
    }
    t.has(oku.GetColorControl(id), color)
    t.has(oku.GetColorControl(id), { mapped = 1, direction = 3, power_on = color,
        sunlight_simulation = { sunset = { enabled = 0 }, sunrise = { enabled = 1 } } })

    -- A group can what one of its members can.
    for full_color = 0, 1 do
        okusim.set("color_control", { id = home.grouped_lamp.unit.id, full_color = full_color })
        lu.assertEquals(oku.GetColorControl(home.light_group.id).full_color_supported, full_color)
    end
end

function tests.blinds(home)
    local id = home.blind.unit.id
    okusim.put("blind", u16(id) .. "\2\1\4\5\6\7\8\0\0\0" .. u32(12) .. u32(16) .. u32(20) .. u16(7) .. "\26\27\28")
    lu.assertEquals(oku.GetBlind(id), {
        ID = id, state = 2, all_end_position_set = 0, open_end_position_set = 1, close_end_position_set = 0,
        last_direction = 4, supported_end_position_configuration_modes = 5, motor_direction = 6,
        fly_guard_installed = 7, freeze_protect = 8, out_of_range_behavior = 12, rain_behavior = 16, cycle_count = 20,
        openclose_status = 7, moving = 1, moving_close_direction = 0, moving_open_direction = 1, current_sense = 26,
        slat_run_time = 27, lamellar_mode = 28, level = 64, levelpercentage = 25,
    })
    okusim.set("device", { id = id, state = 1 })
    t.has(oku.GetBlind(id), { all_end_position_set = 255, supported_end_position_configuration_modes = 255 })
    okusim.set("blind", { id = home.blind_group.id, end_positions = 0 })
    t.has(oku.GetBlind(home.blind_group.id), { all_end_position_set = 1, close_end_position_set = 1 })
end

function tests.sensors(home)
    local display, light = home.display.id, home.motion_sensor.units[2].id
    lu.assertEquals(oku.GetHumidity(display), { ID = display, Humidity = 45, LastHumidityState = SEEN })
    lu.assertEquals(oku.GetIlluminance(light), { ID = light, lux = 320, LastIlluminanceState = SEEN })
    for measured, shown in pairs { [223] = 225, [222] = 220, [-223] = -225, [-9999] = -9999 } do
        for id, celsius in pairs { [display] = shown, [home.socket.id] = measured } do
            okusim.set("temperature", { id = id, tenths = measured, offset = -5 })
            lu.assertEquals(oku.GetTemperature(id), { ID = id, Celsius = celsius, Offset = -5, LastTempState = SEEN })
        end
    end
end

function tests.meters(home)
    okusim.set("multimeter", { id = 16, voltage = 2 ^ 31, energy = 2 ^ 31, power_time = 1, current_time = 2,
        voltage_time = 3, energy_time = 4 })
    local expected = {
        ID = 16, Power = 1250, Current = 54, Voltage = 0, Energie = -2 ^ 31, PowerFactor = 980, LastInfoPower = 1,
        LastInfoCurrent = 2, LastInfoVoltage = 3, LastInfoEnergy = 4,
        PowerObserve = { ID = 16, mode = 0, action = 0, duration = 0, limit = 0 },
    }
    lu.assertEquals({ oku.GetMultimeterWithoutRefresh(16), oku.GetMultimeter(16) }, { expected, expected })
    t.sent(refresh_of(16))
    okusim.disconnect()
    lu.assertEquals(oku.GetMultimeter(16), expected)

    local meter = home.smartmeter.unit.id
    okusim.set("smartmeter", { id = meter, meter_id = "\171", changes = bytes.block(12) .. u32(1) .. u32(2) .. u32(3) })
    lu.assertEquals(oku.GetSmartmeter(meter),
        { SmartmeterID = "AB" .. ("0"):rep(38), Changes = { [0] = { timestamp = 1, energyOld = 2, energyNew = 3 } } })
end

function tests.the_power_sum_skips_what_is_not_known()
    okusim.reset()
    for id, power in ipairs { 100, -9999, 2 ^ 31, 20 } do
        fixtures.socket(id, "S")
        okusim.set("multimeter", { id = id, power = power })
    end
    fixtures.socket(5, "Offline", { state = 1 })
    lu.assertEquals(oku.GetSwitchDevicesPower(), 120)
    t.sent(refresh_of(1), refresh_of(2), refresh_of(3), refresh_of(4))
    okusim.initialised(false)
    lu.assertEquals(oku.GetSwitchDevicesPower(), 0)
end

function tests.modules_and_groups(home)
    local sensor, group = home.motion_sensor, home.light_group
    okusim.set("etsi_unit", { id = sensor.unit.id, unit_id = 9, interfaces = u16(256) .. u16(0) .. u16(512) })
    lu.assertEquals(oku.GetETSIUnit(sensor.unit.id),
        { ID = sensor.unit.id, UNITID = 9, UNITTYPE = 515, ETSIDEVICEID = sensor.id, interfaces = { 256, 512 } })
    lu.assertEquals(oku.GetETSIUnit(home.lamp.unit.id).sunlight_simulation, NO_SIMULATION)
    lu.assertEquals(oku.GetETSIDevice(sensor.id),
        { ID = sensor.id, discriminator = 0, etsiunitids = { sensor.units[2].id, sensor.unit.id } })

    okusim.put("control_list", "")
    okusim.set("group", { id = group.id, master = home.socket.id })
    lu.assertEquals(oku.GetGroup(group.id), {
        ID = group.id, MasterDeviceID = home.socket.id, GroupHash = "66436", Name = "Lights", UID = group.uid,
        Identifyer = group.uid, subDeviceIdents = { home.grouped_socket.uid, home.grouped_lamp.unit.uid },
        TempControl = { enabled = 0, Sensorid = 0, isHeating = 1, upperSollwert = 210, lowerSollwert = 160 },
    })
    oku.SetGroupTemperatureControl(group.id, 1, home.display.id, 0, 250, -30)
    lu.assertEquals(oku.GetGroup(group.id).TempControl,
        { enabled = 1, Sensorid = home.display.id, isHeating = 0, upperSollwert = 250, lowerSollwert = -30 })
end

function tests.buttons_and_alerts(home)
    local key, contact = home.button.units[2].id, home.contact.unit
    local date = {
        startminuteday = 1, endminuteday = 2, startyear = 3, startmonth = 4, startday = 5, endyear = 6, endmonth = 7,
        endday = 8, sunupbeginrelativeto = 1, sunupendrelativeto = 2, sundownbeginrelativeto = 3,
        sundownendrelativeto = 0, sunupbeginvalue = -1, sunupendvalue = 2, sundownbeginvalue = 3, sundownendvalue = 4,
    }
    local function store(kind, id, children, count)
        okusim.put(kind, bytes.block(172, {
            [0] = u16(id), [4] = u32(1), [12] = u32(9), [16] = u32(255) .. u16(1) .. u16(2) .. "\3\4\5\6",
            [28] = u32(255) .. u32(2) .. u32(255), [40] = children, [140] = "\7\8", [168] = bytes.u8(count),
            [144] = u32(1) .. u32(2) .. u32(3) .. u32(0) .. u16(-1) .. u16(2) .. u16(3) .. u16(4),
        }))
    end

    store("button", key, u16(63001) .. u16(0) .. u16(16), 60)
    lu.assertEquals(oku.GetButton(key), {
        ID = key, ZELButtonID = home.button.id, state = 1, LastStateChange = 9, TriggerIsLongPressed = 0,
        PositionHint = "RightTop",
        switchactionconfig = { switchMode = 0, switchToState = 1, switchAction = 2, switchActionTimeout = 0,
            date = date, childrenCount = 60, childrenids = { 63001, 16 } },
        templateactionconfig = { switchMode = 0, date = date, childrenCount = 0, childrenids = {} },
    })
    t.logged("Template found AND Non-Template")
    okusim.set("zelbutton", { id = home.button.id, [22] = u16(key) })
    t.has(oku.GetButton(key), { TriggerIsLongPressed = 1, PositionHint = "Middle" })

    store("alert", contact.id, u16(63001), 1)
    okusim.set("hkr_window_sensor", { thermostat = home.thermostat.uid, sensor = contact.uid })
    local alert = oku.GetAlert(contact.id)
    lu.assertEquals({ alert.alertswitchconfig.childrenids, alert.templateactionconfig.childrenids }, { {}, { 63001 } })
    lu.assertEquals(alert.HKRsWithWindowSensor, { home.thermostat.uid })
end

function tests.displays()
    local id = fixtures.display(700, "Display", { version = "5.44" }).id
    okusim.set("buttonwidgets", { id = id, screen = 2, mode = 3, position = 4, name = "Light", item_count = 1,
        items = u16(16), uid_count = 1, uids = "uid", toggle_back_time = 60 })
    local screens = { { id = id, screen = 2, featuretype = 3, position = 4, name = "Light", childrenids = { 16 },
        childrenidentifier = { "uid" }, featureconfig = { switchbackafterseconds = 60 } } }
    lu.assertEquals(oku.GetZELButton(id), { ID = id, Humidity = 45, subbuttonids = { 701, 702 }, ScreenConfig = screens,
        hasWidgetV2Support = 1, hasWidgetV3Support = 0, DefaultScreen = 0, tempChartState = 0 })
    lu.assertEquals({ oku.GetZELButtonScreenConfig(id), select("#", oku.GetZELButtonScreenConfig(16)) }, { screens, 1 })
end

-- Major and minor, cut at the last point, are decimal numbers read as the router's strtoul reads them (a minus sign
-- negates modulo 2^32, beyond 32 bits is the largest) and compared unsigned.
function tests.firmware_versions_are_unsigned_decimal_numbers()
    local display = fixtures.display(700, "Display").id
    local socket = fixtures.socket(710, "Socket").id
    local thermostat = fixtures.thermostat(720, "Thermostat").id -- needs 5.20 for the range lock
    local function supports(version)
        for _, id in ipairs { display, socket, thermostat } do
            okusim.set("device", { id = id, version = version })
        end
        local widgets = oku.GetZELButton(display)
        return { widgets.hasWidgetV2Support, widgets.hasWidgetV3Support,
            oku.GetSwitchOverloadOffRule(socket).hasSwitchOverloadSupport,
            oku.GetHKR(thermostat).temperatureRangeLock and 1 or 0 }
    end
    -- version: widgets V2 (5.35), widgets V3 (5.45), overload rule (4.31), range lock (5.20)
    for version, expected in pairs {
        ["-1.0"] = { 1, 1, 1, 1 }, ["-6.0"] = { 1, 1, 1, 1 }, ["5.-1"] = { 1, 1, 1, 1 },
        ["4294967295.1"] = { 1, 1, 1, 1 }, ["99999999999.0"] = { 1, 1, 1, 1 }, ["-4294967295.99"] = { 0, 0, 0, 0 },
        ["+5.35"] = { 1, 0, 1, 1 }, [" 5.45"] = { 1, 1, 1, 1 }, ["5. 44"] = { 1, 0, 1, 1 },
        ["10.5"] = { 1, 1, 1, 1 }, ["9.9"] = { 1, 1, 1, 1 }, ["5.100"] = { 1, 1, 1, 1 }, ["05.019"] = { 0, 0, 1, 0 },
        ["4.31"] = { 0, 0, 1, 0 }, ["4.30"] = { 0, 0, 0, 0 }, ["5.35.1"] = { 0, 0, 1, 0 }, ["5a.40x"] = { 1, 0, 1, 1 },
        ["a.b"] = { 0, 0, 0, 0 }, ["6."] = { 0, 0, 0, 0 }, [".6"] = { 0, 0, 0, 0 }, ["6"] = { 0, 0, 0, 0 },
        [""] = { 0, 0, 0, 0 },
    } do
        lu.assertEquals(supports(version), expected, version)
    end
    okusim.set("device", { id = socket, version = "-1.0" })
    oku.SetSwitchOverloadOffRule(socket, 0, 0)
    lu.assertEquals(#okusim.sent(), 1)
end

function tests.lists_are_sorted_and_differ_in_units_without_a_device()
    okusim.reset()
    lu.assertEquals({ oku.GetBlindList(), oku.GetSwitchList(), oku.GetGroupList() }, { {}, {}, {} })
    for id, sort_index in ipairs { 7, 3, 3, 9 } do
        fixtures.socket(id, "S", { sort_index = sort_index })
    end
    okusim.remove("device", { id = 4 })
    for kind, expected in pairs { Switch = { 4, 2, 3, 1 }, Multimeter = { 2, 3, 1 }, Temperature = { 2, 3, 1 } } do
        lu.assertEquals(t.map(oku["Get" .. kind .. "List"](), "ID"), expected, kind)
        lu.assertEquals(select("#", oku["Get" .. kind](5)), 0)
    end

    okusim.initialised(false)
    lu.assertEquals({ select("#", oku.GetSwitchList()), select("#", oku.GetMicrophone(1)) }, { 0, 0 })
    lu.assertEquals(#oku.GetSimpleOnOffList(), 4)
end

return tests
