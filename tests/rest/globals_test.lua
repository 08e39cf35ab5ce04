local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32, f64 = bytes.u32, bytes.f64

local tests = {}

local ACTIVATE = { featureFlags = { geofence = true } }

local function defaults_command(rate, co2, latitude, longitude, geofence)
    return t.command(0, 42, {
        [0] = u32(255) .. u32(rate) .. u32(co2), [16] = f64(latitude) .. f64(longitude), [32] = geofence,
    })
end

function tests.geofence_is_activated_once()
    local only_on = { 2004, "geofence", "geofence feature is only allowed to be activated, not deactivated" }
    t.refused(oku.put_overviewGlobals {}, only_on)
    t.refused(oku.put_overviewGlobals { featureFlags = { geofence = false } }, only_on)
    lu.assertEquals(t.ok(oku.get_overviewGlobals()).featureFlags, { geofence = false })

    t.ok(oku.put_overviewGlobals(ACTIVATE))
    t.sent(defaults_command(30, 400, 48.25, 11.5, "\1"))
    lu.assertEquals(t.ok(oku.get_overviewGlobals()).featureFlags, { geofence = true })
    lu.assertEquals(oku.GetGeofenceFeatureFlag(), { FeatureFlagGeofence = 1 })
    t.refused(oku.put_overviewGlobals(ACTIVATE),
        { 2006, "geofence", "geofence feature already active, not allowed to modify again" })
end

function tests.master_and_state()
    lu.assertEquals(oku.GetSmarthomeState(), { isRunning = 1, isSmarthomeMaster = 1 })
    okusim.initialised(false)
    lu.assertEquals(oku.GetSmarthomeState(), { isRunning = 0, isSmarthomeMaster = 0 })
    okusim.initialised(true)
    okusim.set("box_master", { is_master = 0 })
    t.refused(oku.put_overviewGlobals(ACTIVATE),
        { 3005, "globals", "geofence feature is only available on the smart home master" })
    okusim.remove("box_master")
    t.refused(oku.put_overviewGlobals(ACTIVATE), { 3012, "globals", "cannot get needed info about master box" })
    lu.assertEquals(oku.GetSmarthomeState(), { isRunning = 1, isSmarthomeMaster = 0 })
end

function tests.without_the_defaults_record()
    okusim.remove("smarthome_defaults")
    local response, none = oku.get_overviewGlobals(), "no smarthome globals for astronomic location available"
    t.errors(response, { 4000, "zelPresets", "no valid smarthome globals found" }, { 4000, "astronomic", none },
        { 4000, "energyKeyFigures", none }, { 4000, "featureFlags", none })
    lu.assertEquals(response[2], { location = { latitude = 0, longitude = 0 } })
    t.refused(oku.put_overviewGlobals(ACTIVATE), { 4000, "globals", "no smarthome globals for available" })

    lu.assertEquals(select("#", oku.GetBoxLocation()) + select("#", oku.GetEnergyDefaults()), 0)
    lu.assertEquals(oku.GetGeofenceFeatureFlag(), { FeatureFlagGeofence = 0 })
    t.raises("defaults open error", oku.SetBoxLocation, {})
    t.raises("open defaults", oku.SetEnergyDefaults, {})
    t.raises("open defaults", oku.GetDefaultColors)
end

function tests.commands_change_only_their_own_settings()
    okusim.set("smarthome_defaults", { geofence = 1 })
    for _ = 1, 2 do
        lu.assertEquals(select("#", oku.SetBoxLocation("ignored", { Latitude = 50.5, Longitude = -8.25 })), 1)
        lu.assertNil(oku.SetEnergyDefaults { Tarif = 24.5, CO2Emission = 380.4 })
    end
    t.sent(defaults_command(30, 400, 50.5, -8.25, "\1"), defaults_command(25, 380, 50.5, -8.25, "\1"))
    lu.assertEquals(oku.GetBoxLocation(), { Latitude = 50.5, Longitude = -8.25 })
    lu.assertEquals(oku.GetEnergyDefaults(), { Tarif = 25, CO2Emission = 380 })
    t.has(t.ok(oku.get_overviewGlobals()), {
        location = { latitude = 50.5, longitude = -8.25 },
        energyKeyFigures = { electricityRate = 0.25, co2emmissions = 380 },
    })

    t.raises("format invalid", oku.SetBoxLocation, { Latitude = 1 })
    t.raises("EnergyDefaults Format error", oku.SetEnergyDefaults, { Tarif = 1 })
    -- Both figures are judged as numbers before either is rounded into range.
    t.raises("EnergyDefaults Format error", oku.SetEnergyDefaults, { Tarif = 2 ^ 40, CO2Emission = "many" })
    lu.assertErrorMsgContains("table expected", oku.SetBoxLocation)
end

-- A coordinate must be a finite number: any other would be stored, and shown, as the router's location.
function tests.coordinates_that_are_nan_or_infinite_are_refused()
    for _, location in ipairs {
        { Latitude = t.NAN, Longitude = 1 }, { Latitude = 1, Longitude = math.huge },
        { Latitude = -math.huge, Longitude = 1 }, { Latitude = 1, Longitude = 1e39 },
    } do
        t.raises("format invalid", oku.SetBoxLocation, location)
    end
end

-- A number is read once, exactly, also from a text, and rounded once: its value is what is checked and what is sent.
-- The texts give the same value on every host, where a float would hold 16777217.5 as 16777216.
function tests.each_figure_is_its_exact_value_rounded_once()
    okusim.set("smarthome_defaults", { geofence = 1 })
    local location = oku.GetBoxLocation()
    for _, case in ipairs {
        { "16777217.5", 16777218 }, { "-0x10", -16 }, { 28.5, 29 },
        { "4294967295.5", "Tarif out of range" }, { "-2147483648.5", "Tarif out of range" },
        { "0x", "EnergyDefaults Format error" }, { t.NAN, "EnergyDefaults Format error" },
    } do
        local given, expected = unpack(case)
        if type(expected) == "string" then
            t.raises(expected, oku.SetEnergyDefaults, { Tarif = given, CO2Emission = 400 })
        else
            lu.assertNil(oku.SetEnergyDefaults { Tarif = given, CO2Emission = 400 })
            t.sent(defaults_command(expected, 400, location.Latitude, location.Longitude, "\1"))
            lu.assertEquals(oku.GetEnergyDefaults().Tarif, expected)
        end
    end
end

function tests.a_coordinate_text_is_read_with_its_sign()
    okusim.set("smarthome_defaults", { geofence = 1 })
    lu.assertNil(oku.SetBoxLocation { Longitude = "-0x10", Latitude = " -0x8 " })
    t.sent(defaults_command(30, 400, -8, -16, "\1"))
    lu.assertEquals(oku.GetBoxLocation(), { Latitude = -8, Longitude = -16 })
    t.raises("format invalid", oku.SetBoxLocation, { Longitude = "0x", Latitude = 1 })
end

function tests.default_colors()
    local colors, presets = oku.GetDefaultColors(), t.ok(oku.get_overviewGlobals()).zelPresets
    lu.assertEquals({ #colors.hs, #colors.hs2d, #colors.hs2d[12] }, { 36, 12, 3 })
    lu.assertEquals(colors.hs[2], { hue = 7, saturation = 150, value = 255 })
    lu.assertEquals(colors.hs2d[1][2], { hue = 127, saturation = 230, value = 255, name_enum = 105, name = "green" })
    lu.assertEquals(colors.temperature, presets.colorTemperaturePaletteList)
    lu.assertEquals(colors.hs[36].hue, presets.hsColorPalette[36].hueFromPalette)
end

function tests.id_by_ain(home)
    okusim.set("template", { id = 63001, uid = "tmp63001" })
    lu.assertEquals({ oku.GetIDByAIN(home.socket.uid), oku.GetIDByAIN("tmp63001") }, { home.socket.id, 63001 })
    lu.assertEquals(select("#", oku.GetIDByAIN("nobody")), 0)
    okusim.initialised(false)
    lu.assertEquals(select("#", oku.GetIDByAIN(home.socket.uid)), 0)
end

function tests.usp_query()
    lu.assertEquals({ oku.USPTest("Device.DeviceInfo.", 1, 0) }, { "02005E100001" })
    lu.assertNil(oku.USPTest("Device.Hosts.Host.", 1, 0))
    lu.assertNil(oku.USPTest("Device.DeviceInfo.ProvisioningCode", 1, 0)) -- answered with no text
    t.raises("usp errorcode 7026", oku.USPTest, "Device.Nothing", 1, 0)
    okusim.fail("alloc", 1) -- the session
    lu.assertNil(oku.USPTest("Device.DeviceInfo.", 1, 0))
    okusim.fail("alloc", 2) -- the first of two texts, of which only the last is the answer
    lu.assertEquals({ oku.USPTest("Device.DeviceInfo.", 1, 0) }, { "02005E100001" })
    okusim.fail("alloc", 2)
    t.raises("not enough memory", oku.USPTest, "Device.DeviceInfo.SerialNumber", 1, 0)
    okusim.initialised(false)
    t.raises("global_data not init", oku.USPTest, "Device.DeviceInfo.")
end

return tests
