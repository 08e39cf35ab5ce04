-- The router's settings. Both queries answer a status first and the value second.
local box = {}

function box.reset()
    box.settings = {
        ["nexus:settings/own_device_address"] = "02:00:5E:10:00:01",
        ["tam:settings/TAM/list(Display)"] = {
            { "TAM0", "1" }, { "TAM1", "0" }, { "TAM2", "1" }, { "TAM3", "0" }, { "TAM4", "0" },
        },
        ["wlan:settings/guest_pskvalue"] = "set",
        ["wlan:settings/guest_mode"] = "1",
        ["wlan:settings/feature_flags/GUEST_AP"] = "1",
        ["wlan:settings/pskvalue"] = "set",
        ["wlan:settings/encryption"] = "4",
        ["wlan:settings/ap_iface_state"] = "1",
        ["wlan:settings/ap_iface_state_scnd"] = "1",
        ["wlan:settings/ap_iface_state_thrd"] = "0",
        ["wlan:settings/ap_iface_state_frth"] = "0",
    }

    function box.query(key)
        return box.settings[key] ~= nil, box.settings[key]
    end
    box.multiquery = box.query
end

box.reset()
return box
