local a = require "action_support"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local button = require("interface")("buttonInterface")
local u16 = require("okusim.bytes").u16

local tests = {}

local JULY_2024, NEW_YEAR_2025 = 1719788400, 1735686000 -- midnights, an hour east of Greenwich

local function put(home, period)
    return button.configure(home.configured_button.unit, { activePeriod = period })
end
local function shown(home)
    return button.configuration(home.configured_button.unit).activePeriod
end
local function sent(home, mode, pieces)
    t.sent(a.action(home.configured_button.unit, mode, { 2, 0, 0 }, { home.porch_light }, pieces))
end

function tests.a_fixed_period_is_replaced_whole(home)
    okusim.setenv("TZ", "CET-1")
    local period = { mode = "fixed", fixedActivePeriod = {
        startDate = JULY_2024, endDate = NEW_YEAR_2025, startTimePerDay = 1439, endTimePerDay = 5,
    } }
    local stored = { [4] = u16(1439) .. u16(5) .. "\24\7\1\25", [24] = "\1\1" }
    t.ok(put(home, period))
    sent(home, 2, stored)
    lu.assertEquals(shown(home), period)

    t.ok(put(home, { mode = "permanent" }))
    sent(home, 1, stored)
    lu.assertEquals(shown(home), { mode = "permanent" })
    t.ok(put(home, { mode = "fixed" }))
    sent(home, 2, stored)

    t.ok(put(home, { fixedActivePeriod = { startDate = JULY_2024, startTimePerDay = 60 } }))
    sent(home, 2, { [8] = "\255\255\255\255", [24] = "\255\255" })
    t.ok(put(home, { mode = "fixed" }))
    okusim.settle()
    okusim.set("button", { id = home.configured_button.unit.id, [20] = u16(30) .. u16(1440) })
    lu.assertEquals(shown(home).fixedActivePeriod, { startTimePerDay = 30, endTimePerDay = 0 })
    lu.assertEquals(put(home, {})[1], 1009)
end

function tests.refused_modes_and_fixed_periods(home)
    t.refused(put(home, { mode = "astronomical" }),
        { 1000, "activePeriod.mode", "'astronomica' is not a valid activePeriod.mode" })
    for mode, key in pairs { fixed = "fixedActivePeriod", astronomic = "astronomicActivePeriod" } do
        t.refused(put(home, { mode = mode }), { 1009, key,
            ("if choosing '%s' as activePeriod.mode, the %s-object needs a valid configuration"):format(mode, key) })
    end
    for _, case in ipairs {
        { { endDate = 1 }, 1009, "endDate", "when setting fixedActivePeriod.endDate startDate needs to be set too" },
        { { startDate = t.above "2147468400" }, 1002, "startDate",
            "fixedActivePeriod.startDate out of range (1451602800 .. 2147483647)" },
        { { startDate = JULY_2024, endDate = t.below "1451602800" }, 1002, "endDate",
            "fixedActivePeriod.endDate out of range (1451602800 .. 2147483647)" },
        { { startDate = JULY_2024, endDate = JULY_2024 }, 1000, "startDate",
            "startDate is not allowed to be bigger than endDate" },
        { { endTimePerDay = 1 }, 1009, "endTimePerDay",
            "when setting fixedActivePeriod.endTimePerDay startTimePerDay needs to be set too" },
        { { startTimePerDay = 0, endTimePerDay = 1440 }, 1002, "endTimePerDay",
            "fixedActivePeriod.endTimePerDay out of range (0 .. 1439)" },
    } do
        t.refused(put(home, { fixedActivePeriod = case[1] }), { unpack(case, 2) })
    end
end

local EARLY, AT_SIX = { mode = "offset", offsetTime = -60 }, { mode = "fixed", fixedTime = 360 }

function tests.every_sun_combination_reads_back(home)
    local sunrise = { enabled = true, turnOn = AT_SIX, turnOff = EARLY }
    t.ok(put(home, { mode = "astronomic", astronomicActivePeriod = { sunrise = sunrise } }))
    sent(home, 3, { [28] = a.sun_times({ 1, 2, 0, 0 }, { 360, -60, 0, 0 }) })
    lu.assertEquals(shown(home).astronomicActivePeriod.sunset, { enabled = false })

    for _, case in ipairs {
        { AT_SIX, 1, 360 }, { { mode = "duration", durationTime = 25 }, 2, -35 }, { { mode = "nextSunEvent" }, 3, 0 },
    } do
        local sunset = { enabled = true, turnOn = EARLY, turnOff = case[1] }
        t.ok(put(home, { astronomicActivePeriod = { sunset = sunset } }))
        sent(home, 3, { [28] = a.sun_times({ 1, 2, 2, case[2] }, { 360, -60, -60, case[3] }) })
        t.has(shown(home).astronomicActivePeriod, { sunrise = sunrise, sunset = sunset })
    end

    t.ok(put(home, { astronomicActivePeriod = { location = { latitude = 12.5 } } }))
    okusim.settle()
    t.ok(put(home, { mode = "astronomic" }))
    local period = shown(home).astronomicActivePeriod
    lu.assertEquals({ period.location.latitude, period.sunrise }, { 12.5, sunrise })
end

function tests.unusable_sun_events(home)
    local fixed_twice = { enabled = true, turnOn = AT_SIX, turnOff = AT_SIX }
    t.refused(put(home, { astronomicActivePeriod = { location = { latitude = 91 } } }),
        { 1002, "latitude", "location.latitude out of range (-90 .. +90)" })
    t.refused(put(home, { astronomicActivePeriod = { sunset = fixed_twice } }),
        { 1000, "sunset", "error in combination of modes in astronomic.sunset" })

    okusim.set("button", {
        id = home.configured_button.unit.id, mode = 3, [144] = a.sun_times({ 3, 1, 2, 0 }, { 0, 5, 5, 5 }),
    })
    t.has(shown(home).astronomicActivePeriod, { sunrise = { enabled = false }, sunset = { enabled = false } })
    t.logged("[shrest][set_single_sunEvent_from_alert_astroTimer (N)][warning] "
        .. "sunrise turnOn.mode is set to nextSunEvent, this is not allowed")

    -- The stored turnOn mode stays nextSunEvent, which needs no time: only the refused mode is reported.
    local from_next_event = { enabled = true, turnOn = { mode = "duration", durationTime = 5 }, turnOff = AT_SIX }
    t.refused(put(home, { astronomicActivePeriod = { sunrise = from_next_event } }),
        { 1000, "mode", "only fixed offset and fixed are allowed for turnOn.mode" })
end

return tests
