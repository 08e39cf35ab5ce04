return function(home)
    local uid, target, socket = home.trigger.uid, home.switch_template.uid, home.socket.uid
    local function post(keys, ...)
        keys.name, keys.targetTemplateUid, keys.enabled, keys.triggers = "New", target, true, { ... }
        return { "post_configurationTrigger", keys }
    end
    local function trigger(keys)
        keys.name, keys.target_template_identifier, keys.cooldown, keys.hysteresis = "New", target, 60, 5
        return keys
    end
    local function single()
        return trigger { type = 3,
            threshold = { source_device_identifier = socket, change_direction_bitmask = 4, threshold = 1 } }
    end
    local function multiple()
        return trigger { logic_operator = 1, triggers = {
            { type = 6, time = { weekday = 2, trigger_time_type = 1, offset_time = -5 } },
            { type = 11, telephony = { remote_number_filter = "030", local_number_filter = "1,2" } },
        } }
    end
    return {
        { "get_overviewTriggers" },
        { "get_overviewTrigger", { UID = uid } },
        { "get_configurationTrigger", { UID = uid } },
        { "get_configurationTriggerCapabilities" },
        { "put_overviewTrigger", { UID = uid, enabled = false } },
        { "put_configurationTrigger", { UID = uid, name = "Edited", enabled = true,
            triggers = { { type = "windowState", windowState = "someOpen" } } } },
        { "delete_configurationTrigger", { UID = uid } },
        post({ logicOperator = "and", hysteresisTime = 5, cooldownTime = 60 },
            { type = "temperature", threshold = { sourceUnitUid = socket, logic = "lessThan", temperature = 18.5 } },
            { type = "power", threshold = { sourceUnitUid = socket, logic = "equal", power = 100 } },
            { type = "geofence", threshold = { sourceUnitUid = home.home_registration.uid, geofenceState = "left" } },
            { type = "setPointTemperature", threshold = { sourceUnitUid = home.thermostat.uid, logic = "equal",
                setPointTemperature = { mode = "temperature", celsius = 20 } } }),
        post({ logicOperator = "or" },
            { type = "daily", daily = { daysOfWeek = { "monday" }, time = 420 } },
            { type = "astronomicSunset", astronomic = { daysOfWeek = { "sunday" }, offsetTime = -30 } },
            { type = "telephonyCallEnded",
                telephony = { localNumberFilters = { "1", "2" }, remoteNumberFilter = "3" } },
            { type = "telephonyIncomingCallOnTam", telephony = { telephoneAnsweringMachineUid = "TAM0" } },
            { type = "notifyNoInternet", notifyEnabled = true }),
        { "AddTrigger", single() },
        { "EditTrigger", uid, single() },
        { "AddMultipleTrigger", multiple() },
        { "EditMultipleTrigger", uid, multiple() },
        { "SetTriggerActive", uid, 0 },
        { "RemoveTrigger", uid },
        { "GetTrigger", uid },
        { "GetMultipleTrigger", uid },
        { "GetTriggerList", 0 },
        { "GetMultipleTriggerList", 0 },
    }
end
