return function(home)
    local zone, registration = home.office_zone.uid, home.office_registration.uid
    local function place()
        return { latitude = 50.5, longitude = -8.25 }
    end
    return {
        { "get_geofenceZones" },
        { "get_geofenceZone", { UID = zone } },
        { "put_geofenceZone", { UID = zone, name = "Club", coordinates = place(), radius = 300, type = "home" } },
        { "post_geofenceZone", { name = "Club", coordinates = place(), radius = 300, type = "home" } },
        { "delete_geofenceZone", { UID = zone } },
        { "get_geofenceRegistrations" },
        { "get_geofenceRegistration", { UID = registration } },
        { "put_geofenceRegistration", {
            UID = registration, geofenceZoneUid = home.home_zone.uid, appRegistrationId = "tablet",
            registrationEnabled = true, geofenceState = "entered", lastEnterTime = 2000, lastLeaveTime = 1000,
        } },
        { "post_geofenceRegistration", {
            geofenceZoneUid = zone, appRegistrationId = "tablet", registrationEnabled = true,
        } },
        { "delete_geofenceRegistration", { UID = registration } },
        { "GetGeofenceZoneList" },
        { "GetGeofenceZone", zone },
        { "RemoveGeofenceZone", zone },
        { "GetGeofenceRegistrationList" },
        { "GetGeofenceRegistration", registration },
        { "RemoveGeofenceRegistration", registration },
    }
end
