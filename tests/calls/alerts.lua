-- Valid calls for alerts and buttons.
return function(home)
    local contact, key, light = home.configured_contact.unit, home.configured_button.unit, home.porch_light
    local function put(unit, interfaces)
        return { "put_configurationUnit", { UID = unit.uid, interfaces = interfaces } }
    end
    local time = {
        startminuteday = 60, endminuteday = 600, startday = 1, startmonth = 2, startyear = 24,
        endday = 3, endmonth = 4, endyear = 30,
        sunupbeginrelativeto = 2, sunupendrelativeto = 3, sundownbeginrelativeto = 1, sundownendrelativeto = 2,
        sunupbeginvalue = -30, sunupendvalue = 0, sundownbeginvalue = 900, sundownendvalue = 60,
    }
    return {
        { "get_configurationUnit", { UID = contact.uid } },
        { "get_configurationUnit", { UID = key.uid } },
        put(contact, { alertInterface = {
            destinationMode = "units", destinationUids = { light.uid, home.lamp.unit.uid }, controlMode = "off",
            switchDuration = { mode = "toggleBack", toggleBackTime = 10 },
            activePeriod = { mode = "fixed", fixedActivePeriod = {
                startDate = 1719792000, endDate = 1735776000, startTimePerDay = 60, endTimePerDay = 600,
            } },
            thermostatDestinationUids = { home.thermostat.uid },
        } }),
        put(key, { buttonInterface = {
            destinationUids = { home.blind.unit.uid }, controlMode = "on", switchDuration = { mode = "sensor" },
            activePeriod = { mode = "astronomic", astronomicActivePeriod = {
                location = { latitude = 48, longitude = 11 },
                sunrise = { enabled = false },
                sunset = {
                    enabled = true, turnOn = { mode = "offset", offsetTime = -30 },
                    turnOff = { mode = "duration", durationTime = 120 },
                },
            } },
        } }),
        { "SetSwitchActionConfig", key.id, 3, 1, 2, 60, { light.id, home.socket.id }, time },
        { "SetAlertSwitchConfig", contact.id, 1, {}, time },
        { "DisableSwitchActionConfig", key.id },
    }
end
