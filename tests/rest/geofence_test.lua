local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32, u64, f64 = bytes.u32, bytes.u64, bytes.f64

local tests = {}

local function zone_command(operation, uid, name, latitude, longitude, radius, type)
    local place = name and f64(latitude) .. f64(longitude) .. u32(radius) .. u32(type)
    return t.command(0, 145, { [0] = u32(operation), [8] = uid, [28] = name, [288] = place }, 312)
end

local function registration_command(operation, uid, zone, app_id, enabled)
    return t.command(0, 146, { [0] = u32(operation), [8] = uid, [28] = zone, [48] = app_id, [248] = enabled }, 256)
end

local function state_command(uid, state, entered, left)
    return t.command(0, 146, { [0] = u32(3), [8] = uid, [28] = u32(state) .. u64(entered) .. u64(left) }, 256)
end

local function post_zone(changes)
    return oku.post_geofenceZone(t.with({ name = "Club", coordinates = { latitude = 90, longitude = -180 },
        radius = 100 }, changes))
end

local function post_registration(zone_uid)
    return oku.post_geofenceRegistration {
        geofenceZoneUid = zone_uid, appRegistrationId = "tablet", registrationEnabled = false,
    }
end

function tests.zone_created_edited_and_deleted()
    local uid = t.ok(post_zone { type = "home" }).UID
    lu.assertStrMatches(uid, "zon%Z+")
    t.sent(zone_command(0, uid, "Club", 90, -180, 100, 1))
    local zone = {
        UID = uid, name = "Club", type = "home", coordinates = { latitude = 90, longitude = -180 }, radius = 100,
    }
    lu.assertEquals(t.find(t.ok(oku.get_geofenceZones()), { uid = uid }), zone)
    t.ok(oku.put_geofenceZone(zone))
    t.sent()

    local name = ("n"):rep(255)
    t.ok(oku.put_geofenceZone { UID = uid, name = name .. "cut", radius = 10000000 })
    t.ok(oku.put_geofenceZone { UID = uid, type = "office", coordinates = { latitude = 1.5, longitude = 2.5 } })
    t.sent(zone_command(1, uid, name, 90, -180, 10000000, 1), zone_command(1, uid, name, 1.5, 2.5, 10000000, 0))
    lu.assertEquals(oku.GetGeofenceZone(uid),
        { uid = uid, name = name, radius = 10000000, latitude = 1.5, longitude = 2.5, type = 0 })
    okusim.set("geofence_zone", { ident = uid, type = 2 })
    lu.assertEquals(t.ok(oku.get_geofenceZone { UID = uid }).type, "unknown")

    t.ok(oku.delete_geofenceZone { UID = uid })
    t.sent(zone_command(2, uid))
    local missing = "no valid geofence zone found for "
    t.errors(oku.get_geofenceZone { UID = uid }, { 2001, "UID", missing .. "given UID ('" .. uid .. "')" })
    t.errors(oku.put_geofenceZone { UID = uid }, { 2001, "UID", missing .. "UID" })
    t.errors(oku.delete_geofenceZone { UID = uid }, { 2001, "UID", missing .. "given UID (" .. uid .. ")" })
end

function tests.bad_zones(home)
    for request, expected in pairs {
        [{ name = "Home" }] = { 2006, "name", "geofence zone with name 'Home' already exists" },
        [{ coordinates = { latitude = 90.5, longitude = 0 } }] =
            { 1002, "latitude", "coordinates.latitude (90.500000) out of range (-90 .. +90)" },
        [{ coordinates = { latitude = 0, longitude = -181 } }] =
            { 1002, "longitude", "coordinates.longitude (-181.000000) out of range (-180 .. +180)" },
        [{ coordinates = { longitude = 1 } }] = { 1009, "latitude", "latitude not present" },
        [{ coordinates = { latitude = 1, longitude = "2" } }] = { 1009, "longitude", "longitude not present" },
        [{ radius = 99 }] = { 1002, "radius", "radius (99) out of range (100 .. 10000000)" },
        [{ radius = 10000001 }] = { 1002, "radius", "radius (10000001) out of range (100 .. 10000000)" },
    } do
        t.refused(post_zone(request), expected)
        request.UID = home.office_zone.uid
        t.refused(oku.put_geofenceZone(request), expected)
    end
    t.refused(post_zone { coordinates = false }, { 1009, "coordinates", "coordinates object missing" })
    lu.assertEquals(post_zone({ coordinates = { latitude = t.NAN, longitude = 0 } })[1], 1002)
end

function tests.registration_created_edited_and_deleted(home)
    local zone = home.home_zone.uid
    local uid = t.ok(post_registration(zone)).UID
    lu.assertStrMatches(uid, "reg%Z+")
    t.sent(registration_command(0, uid, zone, "tablet"))
    local registration = {
        UID = uid, geofenceZoneUid = zone, appRegistrationId = "tablet", registrationEnabled = false,
        geofenceState = "unknown", lastEnterTime = 0, lastLeaveTime = 0,
    }
    lu.assertEquals(t.find(t.ok(oku.get_geofenceRegistrations()), { uid = uid }), registration)

    t.refused(oku.put_geofenceRegistration { UID = uid, geofenceState = "entered" },
        { 3007, "geofenceState", "registration '" .. uid .. "' is disabled, not allowed to change zone state" })
    t.ok(oku.put_geofenceRegistration { UID = uid, geofenceState = "entered", registrationEnabled = true })
    t.ok(oku.put_geofenceRegistration { UID = uid, lastEnterTime = fixtures.SEEN })
    t.ok(oku.put_geofenceRegistration(t.ok(oku.get_geofenceRegistration { UID = uid })))
    t.sent(registration_command(1, uid, zone, "tablet", "\1"), state_command(uid, 1, 0, 0),
        state_command(uid, 1, fixtures.SEEN, 0))
    lu.assertEquals(oku.GetGeofenceRegistration(uid), {
        uid = uid, geofenceZoneUid = zone, appRegistrationId = "tablet", registrationState = true, geofenceState = 1,
        lastEnterTime = fixtures.SEEN, lastLeaveTime = 0,
    })

    t.ok(oku.delete_geofenceRegistration { UID = uid })
    t.sent(registration_command(2, uid))
    t.errors(oku.get_geofenceRegistration { UID = uid },
        { 2001, "UID", "no valid geofence registration found for given UID ('" .. uid .. "')" })
end

-- An edit compares the registration's zone and app id with the record's whole fields: bytes after a text's end are
-- a difference, and the edit that rewrites them is sent; once stored, the same request sends nothing.
function tests.a_registration_edit_compares_whole_fields(home)
    local uid, zone = home.office_registration.uid, home.office_zone.uid
    for _, stored in ipairs { { zone = zone .. "\0junk" }, { app_id = "phone-one\0junk" } } do
        okusim.set("geofence_registration", t.with({ ident = uid }, stored))
        for _ = 1, 2 do
            t.ok(oku.put_geofenceRegistration { UID = uid, geofenceZoneUid = zone })
        end
        t.sent(registration_command(1, uid, zone, "phone-one", "\1"))
    end
end

function tests.bad_registrations(home)
    local uid, zone = home.office_registration.uid, home.office_zone.uid
    t.refused(post_registration("x"), { 2004, "geofenceZoneUid",
        "zone for provided geofenceZoneUid ('x') can't be found, please create a geofence zone first" })
    t.refused(oku.put_geofenceRegistration { UID = uid, appRegistrationId = "new", geofenceState = "leftish" },
        { 1000, "geofenceState", "'leftish' is not a valid geofence state" })
    okusim.remove("geofence_zone", { ident = zone })
    t.refused(oku.put_geofenceRegistration { UID = uid, geofenceState = "left" }, { 2004, "geofenceState",
        "can't set geofenceState, zone for linked geofenceZoneUid ('" .. zone .. "') seems to have been deleted" })
end

function tests.creation_that_fails(home)
    for kind, case in pairs {
        zone = { post_zone, home.home_zone.uid },
        registration = { function() return post_registration(home.home_zone.uid) end, home.home_registration.uid },
    } do
        local post, taken = case[1], case[2]
        local function collide(times)
            for _ = 1, times do
                okusim.next_ident(taken)
            end
        end
        okusim.sample()
        okusim.fail("ident", 1)
        t.refused(post(), { 3012, nil, "could not create unique geofence " .. kind .. " UID - ident builder fail" })
        collide(6)
        t.refused(post(), { 3006, nil, "could not create unique geofence " .. kind .. " UID" })
        collide(5)
        okusim.hold(true)
        t.errors(post(), { 2004, nil,
            "internal timeout, geofence " .. kind .. " creation could not be finished in time and may be incomplete" })
        lu.assertEquals(okusim.slept(), 2000)
    end
end

function tests.rest_works_only_on_the_master(home)
    local function all_refuse(expected)
        for _, call in ipairs(dofile("tests/calls/geofence.lua")(home)) do
            if call[1]:match("_geofence") then
                t.refused(oku[call[1]](call[2]), expected)
            end
        end
    end
    okusim.set("box_master", { is_master = 0 })
    all_refuse { 3005, "geofence", "geofence feature is only available on the smart home master" }
    okusim.remove("box_master")
    all_refuse { 3012, "geofence", "cannot get needed info about master box" }
end

function tests.commands_list_and_remove(home)
    for kind, case in pairs {
        Zone = { home.home_zone.uid, zone_command },
        Registration = { home.home_registration.uid, registration_command },
    } do
        local get, list = oku["GetGeofence" .. kind], oku["GetGeofence" .. kind .. "List"]
        local remove, uid = oku["RemoveGeofence" .. kind], case[1]
        okusim.sample()
        lu.assertEquals(list()[1], get(uid))
        t.raises("Expected exactly one argument, but received 2", remove, uid, uid)

        okusim.initialised(false)
        lu.assertEquals({ select("#", get(uid)), select("#", list()), select("#", remove(uid)) }, { 0, 0, 0 })
        okusim.initialised(true)
        t.sent()

        remove(uid)
        remove(uid)
        t.sent(case[2](2, uid))
        lu.assertEquals(select("#", get(uid)), 0)
        okusim.reset()
        lu.assertEquals(list(), {})
        lu.assertIs(t.ok(oku["get_geofence" .. kind .. "s"]()), t.EMPTY)
    end
end

function tests.exports_the_zone_types()
    lu.assertEquals(require("probe.name_tables").zone_types, { "unknown", "home" })
end

return tests
