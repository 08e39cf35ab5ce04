-- Valid calls for sensors, meters, their statistics and push mail.
return function(home)
    local socket, reader, light = home.socket, home.meter_reader.unit, home.motion_sensor.units[2]
    local mail = {
        activ = 1, email = "a@example.org", interval = 1440, TriggerSwitchChange = 1, ShowEnergyStat10Min = 1,
        ShowEnergyStatHour = 1, ShowEnergyStat24h = 1, ShowEnergyStatWeek = 1, ShowEnergyStatMonth = 1,
        ShowEnergyStatYear = 1,
    }
    return {
        { "get_configurationUnit", { UID = socket.uid } },
        { "get_overviewUnit", { UID = reader.uid } },
        { "get_overviewUnit", { UID = light.uid } },
        { "put_configurationUnit", { UID = socket.uid, interfaces = {
            temperatureInterface = { offset = 1.5 },
            multimeterInterface = { energyKeyFigures = { electricityRate = 0.5, co2emmissions = 400 } },
        } } },
        { "GetSwitchVoltageStatHourValues", socket.id },
        { "GetSwitchVoltageStat10MinValues", socket.id },
        { "GetSwitchEnergyStatHourValues", socket.id, 0 },
        { "GetSwitchEnergyStat10MinValues", socket.id },
        { "GetIlluminanceStat24hValues", light.id },
        { "GetHumidityStat24hValues", home.display.id },
        { "GetTemperatureStat24hValues", home.thermostat.id },
        { "GetSwitchEnergyStat24hValues", socket.id },
        { "GetSwitchEnergyStatWeekValues", reader.id },
        { "GetSwitchEnergyStatMonthValues", socket.id, 1 },
        { "GetSwitchEnergyStatYearValues", reader.id, 1 },
        { "GetSwitchEnergyStat2YearsValues", socket.id, 0 },
        { "GetEnergyAverage", socket.id },
        { "GetEnergyAverage", reader.id },
        { "SetPushMailConfig", socket.id, mail },
        { "DoSendPushMail", socket.id, mail },
        { "SetHKRPushMailConfig", home.thermostat.id, { activ = 1, email = "a@example.org" } },
        { "GetPushMailConfig", socket.id },
        { "GetHKRPushMailConfig", home.thermostat.id },
    }
end
