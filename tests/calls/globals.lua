return function(home)
    return {
        { "get_overviewGlobals" },
        { "put_overviewGlobals", { featureFlags = { geofence = true } } },
        { "GetBoxLocation" },
        { "SetBoxLocation", { Latitude = 50.5, Longitude = -8.25 } },
        { "GetEnergyDefaults" },
        { "SetEnergyDefaults", { Tarif = 35, CO2Emission = 380 } },
        { "GetDefaultColors" },
        { "GetGeofenceFeatureFlag" },
        { "GetSmarthomeState" },
        { "GetIDByAIN", home.socket.uid },
        { "USPTest", "Device.DeviceInfo.", 1, 0 },
    }
end
