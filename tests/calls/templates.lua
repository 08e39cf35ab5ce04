return function(home)
    local switch, heating, scenario = home.switch_template, home.heating_template, home.scenario
    local function post(type, member, interfaces, timer)
        return { "post_configurationTemplate", { name = "New", template = { memberType = type,
            memberUnitUids = { member and member.uid }, interfaces = interfaces, timer = timer } } }
    end
    local function put(template, body)
        return { "put_configurationTemplate", { UID = template.uid, template = body } }
    end
    local function heat(interface)
        return put(heating, { interfaces = { thermostatInterface = interface } })
    end
    return {
        { "get_overviewTemplates" },
        { "get_overviewTemplate", { UID = scenario.uid } },
        { "get_configurationTemplate", { UID = switch.uid } },
        { "get_configurationTemplate", { UID = heating.uid } },
        { "get_configurationTemplate", { UID = scenario.uid } },
        { "get_configurationTemplateCapabilities" },
        { "post_overviewTemplate", { UID = scenario.uid, triggerEvent = true } },
        { "delete_configurationTemplate", { UID = switch.uid } },
        { "post_configurationTemplate", { name = "New", delayTime = 5,
            scenario = { templateUids = { switch.uid }, type = "coming", icons = { 4 } } } },
        { "put_configurationTemplate", { UID = scenario.uid, name = "Edited", delayTime = 5,
            scenario = { templateUids = { switch.uid }, icons = { 4 } } } },
        post("onOff", home.light_group, { groupInterface = { onOffMasterUnitUid = home.socket.uid },
            colorControlInterface = { colorTemperature = 3000 },
            levelControlInterface = { mode = "fixed", level = 40 } }),
        post("blind", home.blind.unit, nil, { timerMode = "daily", daily = { turnOn = { time = 60 } } }),
        post("trigger", home.trigger, { triggerInterface = { enabled = false } }),
        post("none", nil, { dialHelperInterface = { destinationNumbers = { "**610", "**611" }, message = "Hello" } }),
        post("none", nil, { telephoneAnsweringMachineInterface = { enabled = true,
            telephoneAnsweringMachineUids = { "TAM0" } } }),
        post("none", nil, { httpRequestInterface = { method = "PUT", url = "http://example.org", header = "a",
            body = "b" } }),
        post("none", nil, { notificationInterface = { mode = "pushMail", recipient = "a@example.org", subject = "s",
            message = "m" } }),
        put(switch, { memberUnitUids = { home.lamp.unit.uid }, timer = { sunSimulationMode = "both",
            timerMode = "countdown", countdown = { mode = "turnOff", time = 10 } },
            interfaces = { onOffInterface = { controlMode = "off",
                switchDuration = { mode = "toggleBack", toggleBackTime = 5 } } } }),
        put(heating, { timer = { timerMode = "weekly", weekly = { { time = 15, temperaturePreset = "comfort" } } } }),
        heat { mode = "setPointTemperature", setPointTemperature = { mode = "relative", relativeCelsius = -1.5 } },
        heat { mode = "boost", specialModeTime = 600 },
        heat { mode = "summerPeriod", summerPeriod = { enabled = false } },
        { "GetFreeTemplateID" },
        { "CreateTemplate", 60500, "New", 32, { home.socket.id, home.lamp.unit.uid }, 1, '{"icon":2}', 30 },
        { "EditTemplate", switch.id, 32, { home.socket.id }, 1, '{"type":"coming"}', 30 },
        { "EditTemplateMetadata", scenario.id, '{"icon":2}' },
        { "DeleteTemplate", switch.id },
        { "ApplyTemplate", scenario.id },
        { "GetTemplate", heating.id },
        { "GetTemplateList", 0 },
        { "CreateBackupTemplates", { home.socket.id, home.thermostat.id } },
        { "UpdateBackupTemplates" },
        { "SetSwitchBackTimer", switch.id, 5 },
        { "SetTamControl", switch.id, 5, 1 },
        { "SetCustomNotification", switch.id, 2, "a@example.org", "Subject", "Text" },
        { "SetHttpRequest", switch.id, 1, "http://example.org", "a", "b" },
        { "SetDialHelperTarget", switch.id, "**610", "Hello" },
    }
end
