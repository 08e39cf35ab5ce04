-- Valid calls for switches, lamps and blinds.
return function(home)
    local socket, lamp, blind = home.standby_socket, home.lamp.unit, home.new_blind.unit
    local function put(view, unit, interfaces)
        return { "put_" .. view .. "Unit", { UID = unit.uid, interfaces = interfaces } }
    end
    local time = {
        timeenabled = 1, startminuteday = 60, endminuteday = 600, startday = 1, startmonth = 2, startyear = 24,
        endday = 3, endmonth = 4, endyear = 30,
    }
    return {
        { "get_configurationUnit", { UID = socket.uid } },
        { "get_configurationUnit", { UID = lamp.uid } },
        { "get_configurationUnit", { UID = blind.uid } },
        put("overview", home.light_group, {
            onOffInterface = { active = true }, levelControlInterface = { level = 40 },
            colorControlInterface = {
                hsColor = { hue = 120, saturation = 200 }, activeHsColorPreset = { presetId = 3 },
                colorTemperature = 2700,
            },
        }),
        put("configuration", socket, { onOffInterface = {
            active = true, lockedDeviceLocalEnabled = true, lockedDeviceApiEnabled = true, buttonLedEnabled = false,
            standbyAutoTurnOff = { enabled = true, powerThreshold = 100, duration = 30 },
            autoTurnOff = { enabled = true, powerThreshold = 200000, duration = 20, type = "overload" },
        } }),
        put("configuration", socket, { onOffInterface = { noiseControl = {
            noiseMode = "customSignal", intensity = 5, controlMode = "on",
            switchDuration = { mode = "toggleBack", toggleBackTime = 5 },
            customSignal = {
                lowerFrequencyBound = 250, higherFrequencyBound = 2000, signalDuration = 100, switchingMode = "signal",
            },
            fixedActivePeriod = {
                enabled = true, startDate = 1719792000, endDate = 1735776000, startTimePerDay = 60, endTimePerDay = 600,
            },
        } } }),
        put("configuration", lamp, { onOffInterface = { powerOnBehaviour = {
            modes = { "on", "level", "hsColor" }, level = 30, color = { hsColorPreset = { presetId = 2 } },
        } } }),
        put("configuration", lamp, { onOffInterface = { powerOnBehaviour = {
            modes = { "on", "colorTemperature" }, color = { colorTemperature = 3000 },
        } } }),
        put("configuration", blind, { blindInterface = {
            blindAction = "moveUp", flyScreenProtectionEnabled = true, freezeProtectionEnabled = true,
            currentSensingEnabled = true, lamellarEnabled = true, lamellarSlatRuntime = 2.5,
            endPositions = {
                triggerReset = true, upperEndPositionEnabled = true, lowerEndPositionEnabled = false,
                motorReversedActive = true,
            },
        } }),
        { "SetLevel", lamp.id, 200 },
        { "SetLevelPercentage", lamp.id, 50 },
        { "IncreaseLevelPercentage", lamp.id, 10 },
        { "DecreaseLevelPercentage", lamp.id, 10 },
        { "SetColor", lamp.id, 120, 200, 10, 1, 0 },
        { "SetColorTemperature", lamp.id, 2700, 10 },
        { "SetLevelPercentagePowerOn", lamp.id, 50 },
        { "SetColorPowerOn", lamp.id, 120, 200, 0 },
        { "SetColorTemperaturePowerOn", lamp.id, 2700 },
        { "SetLightSunSimulation", lamp.id, 0, 1 },
        { "SetBlindOpenCloseStop", blind.id, 1 },
        { "SetBlindEndposition", blind.id, 1 },
        { "SetBlindMotorDirection", blind.id, 0 },
        { "SetBlindFlyGuardInstalled", blind.id, 0 },
        { "SetBlindFreezeProtect", blind.id, 0 },
        { "SetBlindCurrentSense", blind.id, 0 },
        { "SetBlindSlatRunTime", blind.id, 30 },
        { "SetLamellarMode", blind.id, 1 },
        { "ResetBlindOptions", blind.id },
        { "SetSwitchSoundRuleFree", socket.id, 1, 5, 60, 0, 200, 4, 32, time },
        { "SetSwitchSoundRuleClapping", socket.id, 1, 5, 60, time },
        { "SetSwitchSoundRuleOff", socket.id },
    }
end
