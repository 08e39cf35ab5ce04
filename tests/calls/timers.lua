return function(home)
    local socket, thermostat = home.timed_socket, home.timed_thermostat
    local function put(unit, timer)
        return { "put_configurationUnit", { UID = unit.uid, timer = timer } }
    end
    local function item(time, action, start, loop)
        return { time = time, action = action, start = start, loop = loop }
    end
    local sun_setting = { duration_timetype = "r", duration_minutes = 30, offset_timetype = "d", offset_minutes = 400 }
    return {
        { "get_configurationUnit", { UID = socket.uid } },
        { "get_configurationUnit", { UID = thermostat.uid } },
        { "get_overviewUnit", { UID = home.timed_blind.unit.uid } },
        { "get_overviewUnit", { UID = home.light_group.uid } },
        put(socket, { timerMode = "rhythmic" }),
        put(socket, { timerMode = "disabled", daily = { turnOn = { time = 60 }, turnOff = { time = 120 } } }),
        put(socket, { timerMode = "weekly", weekly = { { time = 0, onOff = true }, { time = 60, onOff = false } } }),
        put(socket, { timerMode = "once", once = {
            mode = "turnOn", timestamp = 1800000000, switchDuration = { mode = "toggleBack", toggleBackTime = 5 },
        } }),
        put(socket, { timerMode = "random", random = {
            maxTurnOnOffDuration = 30, startDate = 1800000000, endDate = 1800086400, startTimePerDay = 1,
            endTimePerDay = 2,
        } }),
        put(socket, { timerMode = "rhythmic", rhythmic = { onTime = 5, offTime = 10 } }),
        put(socket, { timerMode = "countdown", countdown = { mode = "turnOff", time = 10 } }),
        put(socket, { timerMode = "calendar", calendar = { name = "Holidays" } }),
        put(home.timed_blind.unit, { timerMode = "astronomic", astronomic = {
            location = { latitude = 52.5, longitude = 13.25 },
            sunrise = { enabled = true, turnOn = { mode = "offset", offsetTime = -60 },
                        turnOff = { mode = "duration", durationTime = 30 } },
            sunset = { enabled = true, turnOn = { mode = "fixed", fixedTime = 900 },
                       turnOff = { mode = "offset", offsetTime = 5 } },
        } }),
        put(home.timed_blind.unit, { timerMode = "weekly", weekly = {
            { time = 0, blind = "moveUp" }, { time = 60, blind = "moveDown" },
        } }),
        put(thermostat, { timerMode = "weekly", weekly = { { time = 15, temperaturePreset = "comfort" } } }),
        put(home.lamp.unit, { sunSimulationMode = "both" }),
        put(home.light_group, { timerMode = "groupTemperatureWeekly", groupTemperatureWeekly = {
            sensorUid = home.repeater.uid, lowerThresholdTemperature = 17, upperThresholdTemperature = 22.5,
            heatingModeEnabled = true,
            groupWeekly = { { time = 0, groupTemperature = "lowerThreshold" },
                            { time = 60, groupTemperature = "upperThreshold" } },
        } }),
        { "GetSwitchTimer", socket.id },
        { "GetBlindTimer", home.timed_blind.unit.id },
        { "GetHKRTimer", thermostat.id },
        { "SetSwitchTypeTimer", socket.id, "countdown", { enabled = 1, item(600, 1, 5, 0) } },
        { "SetBlindTypeTimer", home.blind.unit.id, "daily", {
            enabled = 1, Calname = "Holidays", item(60, 1, 0, 1), item(120, 0, 0, 0),
        } },
        { "DisableSwitchTimer", socket.id },
        { "SetHKRTimer", thermostat.id, { enabled = 1, item(60, 1, 1, 1), item(120, 0, 1, 0) } },
        { "SetEmptyHKRTimer", thermostat.id },
        { "HelperGetAstroTimer", 0, { item(30, 7, 0, 3), item(400, 1, 0, 3) } },
        { "HelperSetAstroTimer", { sunrisetime = sun_setting, sunsettime = sun_setting } },
        { "GetGlobTimeDate", 7889760 },
        { "GetGlobTimeMinute", 2025, 1, 1, 12, 30 },
    }
end
