local okusim = require "okusim"

return function(home)
    local phones = { home.second_home_registration.uid }
    local calls = {
        { "GetPresetThermostatHoliday" },
        { "RemovePresetThermostatHoliday" },
        { "ActivatePresetThermostatHoliday", { temp = 32, starthour = 8, startday = 1, startmonth = 2, startyear = 27,
            endhour = 9, endday = 3, endmonth = 4, endyear = 27 } },
    }
    for _, kind in ipairs {
        { "ComingHome", { geofence_registrations = phones, onoff = 1, thermostat = 0, wifi = 1, tam = 1 } },
        { "LeavingHome", { geofence_registrations = phones, onoff = 1, thermostat = 1 } },
        { "LeavingOffice", { geofence_registrations = phones, delay = 600 } },
        { "WindowNotification", { geofence_registrations = phones, app_notification = 1, telephone = 1,
            subject = "Window", phone_number = "030", text = "Open" } },
        { "CallIndication", { unit_identifiers = { home.socket.uid }, remote_number_filter = "030" } },
    } do
        local name, settings = unpack(kind)
        local function forget()
            okusim.remove("preset", { ident = home.presets[name].uid })
        end
        calls[#calls + 1] = { "AddPreset" .. name, settings, prepare = forget }
        calls[#calls + 1] = { "EditPreset" .. name, settings }
        calls[#calls + 1] = { "GetPreset" .. name }
        calls[#calls + 1] = { "SetActivePreset" .. name, { active = 0 } }
        calls[#calls + 1] = { "RemovePreset" .. name }
    end
    return calls
end
