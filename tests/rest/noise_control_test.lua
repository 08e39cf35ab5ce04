local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local get, put = require("interface")("onOffInterface").member("noiseControl")
local u16, u32 = bytes.u16, bytes.u32

local tests = {}

function tests.a_custom_signal_reads_back_in_every_zone(home)
    okusim.set("micro", { id = home.socket.id, [37] = "abc" })
    for zone, offsets in pairs { UTC0 = { 0, 0 }, ["CET-1CEST,M3.5.0,M10.5.0/3"] = { 7200, 3600 } } do
        okusim.setenv("TZ", zone)
        local control = {
            noiseMode = "customSignal", intensity = 9, controlMode = "on",
            switchDuration = { mode = "toggleBack", toggleBackTime = 1440 },
            customSignal = {
                lowerFrequencyBound = 187.5, higherFrequencyBound = 4000, signalDuration = 50, switchingMode = "signal",
            },
            fixedActivePeriod = { -- 1 July 2024 to 2 January 2025
                enabled = true, startDate = 1719792000 - offsets[1], endDate = 1735776000 - offsets[2],
                startTimePerDay = 60, endTimePerDay = 1439,
            },
        }
        t.ok(put(home.socket, control))
        t.sent(t.command(home.socket.id, 66, {
            [0] = u32(0) .. u32(1) .. u32(50) .. u32(86400) .. u16(3) .. u16(64) .. u16(60) .. u16(1439),
            [24] = "\1\9\1" .. "\24\7\1" .. "\25\1\2" .. "abc",
        }))
        lu.assertEquals(get(home.socket), control)
    end
end

function tests.a_clap_a_toggle_and_half_a_period_have_fixed_values(home)
    okusim.set("micro", { id = home.socket.id, reset_seconds = 90, intensity = 3, start_minute = 5, end_minute = 9 })
    lu.assertEquals(get(home.socket).switchDuration, { mode = "toggleBack", toggleBackTime = 1 })
    t.ok(put(home.socket, {
        noiseMode = "clap", controlMode = "toggle", switchDuration = { mode = "toggleBack" },
        fixedActivePeriod = { enabled = true, startDate = t.at_most "2147468400", startTimePerDay = 60 },
    }))
    t.sent(t.command(home.socket.id, 66, {
        [0] = u32(1) .. u32(2) .. u32(1000) .. u32(0) .. u16(2) .. u16(64), [24] = "\1\3\1" .. "\20\1\1" .. "\99\1\1",
    }))
    t.logged("[shrest][put_configuration_noiseControl_switchDuration (N)][warning] "
        .. "setting switchDuration.mode to 'permanent', because of controlMode == toggle")
    t.has(get(home.socket), {
        noiseMode = "clap", controlMode = "toggle", switchDuration = { mode = "permanent" },
        fixedActivePeriod = { enabled = true, startTimePerDay = 0, endTimePerDay = 0 },
    })
end

function tests.refusals(home)
    local PERIOD = "noiseControl.fixedActivePeriod."
    local function period(fields)
        return { fixedActivePeriod = fields }
    end
    local function signal(fields)
        return { noiseMode = "customSignal", customSignal = fields }
    end
    for _, case in ipairs {
        { { noiseMode = "claps" }, 1000, "noiseMode", "'claps' is not a valid noiseControl.noiseMode" },
        { { intensity = 10 }, 1002, "intensity", "noiseControl.intensity is out of range (0 .. 9)" },
        { { controlMode = "once" }, 1000, "controlMode", "'once' is not a valid noiseControl.controlMode" },
        { period { startDate = t.above "2147468400" }, 1002, "startDate",
            PERIOD .. "startDate out of range (1451602800 .. 2147483647)" },
        { period { endDate = t.below "1451602800" }, 1002, "endDate",
            PERIOD .. "endDate out of range (1451602800 .. 2147483647)" },
        { period { endDate = 1451602800 }, 1009, "endDate",
            "when setting " .. PERIOD .. "endDate startDate needs to be set too" },
        { period { startTimePerDay = 1440 }, 1002, "startTimePerDay",
            PERIOD .. "startTimePerDay out of range (0 .. 1439)" },
        { period { endTimePerDay = 0 }, 1009, "endTimePerDay",
            "when setting " .. PERIOD .. "endTimePerDay startTimePerDay needs to be set too" },
        { { switchDuration = {} }, 1009, "mode", "mode not present" },
        { { switchDuration = { mode = "x" } }, 1000, "switchDuration.mode", "no valid switchDuration.mode found" },
        { { controlMode = "on", switchDuration = { mode = "toggleBack" } }, 1009, "switchDuration.toggleBackTime",
            "when setting switchDuration.mode to toggleBack, toggleBackTime is required" },
        { { controlMode = "on", switchDuration = { mode = "toggleBack", toggleBackTime = 0 } }, 1002, "toggleBackTime",
            "switchDuration.toggleBackTime out of range (1 .. 1440)" },
        { { customSignal = {} }, 3004, "customSignal",
            "noiseControl.customSignal can only be set if noiseControl.noiseMode is set to 'customSignal'" },
        { signal { lowerFrequencyBound = t.NAN }, 1002, "lowerFrequencyBound",
            "customSignal.lowerFrequencyBound out of range (0.0 .. 4000.0)" },
        { signal { higherFrequencyBound = 4000.5 }, 1002, "higherFrequencyBound",
            "customSignal.higherFrequencyBound out of range (0.0 .. 4000.0)" },
        { signal { lowerFrequencyBound = 100, higherFrequencyBound = 110 }, 2007, "customSignal",
            "lowerFrequencyBound may not be equal or greater than higherFrequencyBound" },
        { signal { signalDuration = 1001 }, 1002, "signalDuration",
            "customSignal.signalDuration out of range (50 .. 1000)" },
        { signal { switchingMode = "noise" }, 1000, "switchingMode",
            "'noise' is not a valid customSignal.switchingMode" },
    } do
        t.refused(put(home.standby_socket, case[1]), { unpack(case, 2) })
    end
    t.refused(put(home.lamp.unit, {}), { 3004, "noiseControl", "unit has no microphone for noiseControl" })

    okusim.set("micro", { id = home.socket.id, mode = 7 })
    t.errors(oku.get_configurationUnit { UID = home.socket.uid },
        { 4000, "noiseMode", "noiseControl.noiseMode not available" })
end

return tests
