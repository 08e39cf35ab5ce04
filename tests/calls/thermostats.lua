local okusim = require "okusim"

return function(home)
    local unit, id, contact = home.configured_thermostat.uid, home.thermostat.id, home.contact.unit.uid
    local soon = okusim.now() + 20 * 3600 -- to the second, so that a second more is another end
    local function celsius(value) return { mode = "temperature", celsius = value } end
    local function put(name, uid, interface)
        return { name, { UID = uid, interfaces = { thermostatInterface = interface } } }
    end
    local holiday = {
        enabled = 1, starthour = 8, startday = 2, startmonth = 3, startyear = 31,
        endhour = 20, endday = 9, endmonth = 3, endyear = 31, Temp = 30,
    }
    return {
        { "get_overviewUnit", { UID = unit } },
        { "get_configurationUnit", { UID = unit } },
        { "get_configurationUnit", { UID = home.comet.uid } },
        { "get_configurationUnit", { UID = home.heating_group.uid } },
        put("put_overviewUnit", unit, {
            setPointTemperature = celsius(20), boost = { enabled = true, endTime = soon },
            windowOpenMode = { enabled = false },
        }),
        put("put_configurationUnit", home.new_thermostat.uid, {
            reducedTemperature = celsius(17), comfortTemperature = celsius(22),
            windowOpenMode = {
                sensorMode = "external", internalSensitivity = "low", internalDuration = 15,
                externalSensorUids = { contact },
            },
            temperatureOffset = { sensorMode = "external", internalOffset = 1, externalSensorUid = home.socket.uid },
            lockedDeviceLocalEnabled = true, lockedDeviceApiEnabled = true,
            temperatureRangeLock = { temperatureLockEnabled = true, minimum = { mode = "off" }, maximum = celsius(24) },
            temperatureSteps = { { mode = "off" }, celsius(15), celsius(18), celsius(21), { mode = "on" } },
            adaptiveHeatingModeEnabled = true, triggerRemoteInstallationCommands = "adapt",
        }),
        put("put_configurationUnit", unit, {
            summerPeriod = { enabled = true, startTime = 174240, endTime = 394560 },
            holidayPeriods = { temperature = celsius(15), periods = { { startTime = 60, endTime = 2880 } } },
        }),
        { "GetHKR", unit },
        { "SetHKRTemperatures", id, 40, 32, 44, 2 },
        { "ModifyHKRTSoll", id, 2 },
        { "SetOverride", id, 0, 30, 44 },
        { "SetWindowOpen", id, 1, soon },
        { "SetBoost", id, 0, 10 },
        { "SetDeviceLock", id, 4 },
        { "SetDeviceLock", home.socket.id, 4 },
        { "SetHKRTemperatureRangeLock", id, 1, 32, 48 },
        { "SetTemperatureOffset", id, 15 },
        { "SetHKRTemperatureSteps", id, 253, 30, 36, 42, 254 },
        { "SetHKRWindowOpen", id, 4, 20 },
        { "SetHKRExternalTempsensor", id, home.socket.id },
        { "DisableHKRExternalTempsensor", unit },
        { "SetHKRAdaptHeat", id, 1 },
        { "SetHKRPrepCommand", id },
        { "SetHKRAdapCommand", home.new_thermostat.id },
        { "SetHKRSummertime", id, 1, 15, 5, 15, 9 },
        { "SetHKRSummertime", id, { enabled = 1, startday = 15, startmonth = 5, endday = 15, endmonth = 9 } },
        { "DisableHKRSummertime", unit },
        { "SetHKRHolidays", id, { holiday, { enabled = 0 }, {}, {} } },
        { "DisableHKRHolidays", unit },
        { "AddHKRWindowSensor", id, contact },
        { "RemoveHKRWindowSensor", unit, home.paired_contact.unit.uid },
        { "RemoveAllHKRWindowSensors", unit },
    }
end
