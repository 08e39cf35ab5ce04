-- Two zones, two phones registered for home, and one for the office.
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

local function zone(uid, name, type, latitude, longitude)
    set("geofence_zone", { ident = uid, name = name, type = type, latitude = latitude, longitude = longitude,
        radius = 250 })
    return { uid = uid, name = name }
end

local function registration(uid, of_zone, app_id, state)
    set("geofence_registration", { ident = uid, zone = of_zone.uid, app_id = app_id, enabled = 1, state = state,
        enter_time = fixtures.SEEN, leave_time = fixtures.SEEN - 3600 })
    return { uid = uid, zone = of_zone }
end

return function(home)
    home.home_zone = zone("zon000001-00000001", "Home", 1, 48.25, 11.5)
    home.office_zone = zone("zon000001-00000002", "Office", 0, 48.125, 11.625)
    home.home_registration = registration("reg000001-00000001", home.home_zone, "phone-one", 1)
    home.second_home_registration = registration("reg000001-00000002", home.home_zone, "phone-two", 0)
    home.office_registration = registration("reg000001-00000003", home.office_zone, "phone-one", 0)
end
