local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local on_off = require("interface")("onOffInterface")
local u16, u32 = bytes.u16, bytes.u32

local tests = {}

local function time(changes)
    return t.with({
        timeenabled = 5, startminuteday = 59.6, endminuteday = 1440.4, startday = 2, startmonth = 3, startyear = 16,
        endday = 31, endmonth = 12, endyear = 100,
    }, changes)
end
local MINUTES, DATES = u16(60) .. u16(1440), "\16\3\2\100\12\31"

local function rule(id, data)
    return t.command(id, 66, { [0] = data })
end

function tests.a_custom_signal_is_kept_when_switched_off(home)
    local id, signal = home.socket.id, u32(1) .. u32(200) .. u32(120) .. u16(4) .. u16(32) .. MINUTES
    oku.SetSwitchSoundRuleFree(id, 1, 9, 120, 0, 200, 4, 32, time())
    t.sent(rule(id, u32(0) .. signal .. "\0\9\1" .. DATES))
    lu.assertEquals(on_off.configuration(home.socket).noiseControl.customSignal,
        { lowerFrequencyBound = 250, higherFrequencyBound = 2000, signalDuration = 200, switchingMode = "silence" })

    okusim.set("micro", { id = id, [37] = "abc" })
    oku.SetSwitchSoundRuleOff(id)
    t.sent(rule(id, u32(255) .. signal .. "\0\9\0" .. DATES))
    lu.assertEquals(on_off.configuration(home.socket).noiseControl.noiseMode, "disabled")
end

function tests.clapping_by_action(home)
    local id = home.socket.id
    for action, sent in pairs { [0] = { 0, 60 }, { 1, 60 }, { 2, 0 }, { 0, 60 } } do
        oku.SetSwitchSoundRuleClapping(id, action, 4, 60, time())
        t.sent(rule(id, u32(1) .. u32(sent[1]) .. u32(1000) .. u32(sent[2]) .. u16(2) .. u16(64) .. MINUTES
            .. "\1\4\1" .. DATES))
    end
end

function tests.refusals(home)
    local id, free, clapping = home.socket.id, oku.SetSwitchSoundRuleFree, oku.SetSwitchSoundRuleClapping
    t.raises("ungueltige action 4", clapping, id, 4, 10, 0, time())
    t.raises("ungueltige intensity 10", clapping, id, 1, 10, 0, time())
    t.raises("ungueltige signal_duration 0", free, id, 1, 1, 0, 1, 0, 1, 65, time())
    t.raises("ungueltige lower_freq_bound 1", free, id, 1, 1, 0, 1, 50, 1, 65, time())
    t.raises("ungueltige higher_freq_bound 65", free, id, 1, 1, 0, 1, 50, 2, 65, time())
    t.raises("timeenabled not present", clapping, id, 4, 1, 0, {})
    t.raises("endyear not present", clapping, id, 1, 1, 0, time { endyear = false })
    t.raises("timeenabled out of range", clapping, id, 1, 1, 0, time { timeenabled = t.NAN })
    t.raises("ungueltige Device-ID " .. home.lamp.id, clapping, home.lamp.id, 1, 1, 0, time())
    for key, value in pairs {
        startminuteday = -1, endminuteday = 1441, startday = 0, endday = 32, startmonth = 0, endmonth = 256 + 1,
        startyear = 15, endyear = 101,
    } do
        t.raises("ungueltige start-/end-Zeiten", clapping, id, 1, 1, 0, time { [key] = value })
        clapping(id, 1, 1, 0, time { [key] = value, timeenabled = 0 })
        lu.assertEquals(#okusim.sent(), 1)
    end
    okusim.remove("switch", { id = id })
    t.raises("ungueltige Device-ID " .. id, oku.SetSwitchSoundRuleOff, id)
end

return tests
