local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = bytes.u32

local tests = {}
local FORMAT = "das Pushmailconfig-Format ist ungültig (Angaben nicht vorhanden oder Typ falsch)"

local function words(...)
    return select("#", ...) == 0 and "" or u32((...)) .. words(select(2, ...))
end

function tests.a_socket_reads_back()
    local mail = { activ = 1, email = "a@b.c", interval = 1440, ShowEnergyStat24h = 1, TriggerSwitchChange = 1 }
    oku.SetPushMailConfig(17, mail)
    t.sent(t.command(17, 44, {
        [0] = words(17, 1, 0) .. "a@b.c", [268] = words(4, 0, 0x208001) .. "\3",
        [284] = words(2, 15, 0, 1, 1, 0x59620, 6, 7, 0),
    }, 336))
    t.has(oku.GetPushMailConfig(17), mail)
    t.raises(FORMAT, oku.SetPushMailConfig, 17, { activ = 1, email = "a" })
    t.raises("SetPushMailConfig ungueltige Device-ID 9", oku.SetPushMailConfig, 9, mail)
    t.raises("oku socket nicht verbunden", oku.SetPushMailConfig, 17)
    okusim.set("device", { id = 17, functions = 0x298 }) -- would need five entries
    t.raises(FORMAT, oku.SetPushMailConfig, 17, mail)
end

function tests.the_entries_follow_the_functions_of_the_device()
    for _, case in ipairs { -- functions, interval, the two flag words, entries
        { 0x280, 30, words(0, 0x8001), words(2, 15, 0, 6, 7, 0) },
        { 0x80, 60, words(0, 1), words(1, 1, 0x3c36, 6, 7, 0) },
        { 0x80, 10080, words(0, 1), words(1, 1, 0x59624, 6, 7, 0) },
        { 0x80, 44640, words(0, 1), words(1, 1, 0x228, 6, 7, 0) },
        { 0x8019, nil, words(0x80000000, 0x8005), words(9, 63, 0, 7, 71, 0, 6, 7, 0, 2, 15, 0) },
    } do
        local functions, interval, flags, entries = unpack(case, 1, 4)
        okusim.set("device", { id = 17, functions = functions })
        oku.SetPushMailConfig(17, { activ = 1, email = "a", interval = interval, TriggerSwitchChange = 1 })
        t.sent(t.command(17, 44,
            { [0] = words(17, 1, 0) .. "a", [272] = flags .. string.char(#entries / 12), [284] = entries }, 336))
        lu.assertEquals(oku.GetPushMailConfig(17).interval, interval == 30 and 0 or interval)
    end
end

function tests.missing_and_unknown_settings_read_as_zero(home)
    local blank = {
        ID = 17, email = "", activ = 0, interval = 0, TriggerSwitchChange = 0, ShowEnergyStat10Min = 0,
        ShowEnergyStatHour = 0, ShowEnergyStat24h = 0, ShowEnergyStatWeek = 0, ShowEnergyStatMonth = 0,
        ShowEnergyStatYear = 0,
    }
    lu.assertEquals(oku.GetPushMailConfig(17), blank)
    okusim.put("pushmail", bytes.block(312, { [0] = home.grouped_socket.uid, [296] = words(1, 1, 1, 3 * 4) }))
    lu.assertEquals(oku.GetPushMailConfig(17), blank)
end

function tests.a_thermostat_reads_back()
    oku.SetHKRPushMailConfig(20, { activ = 1, email = ("x"):rep(300) })
    t.sent(t.command(20, 44, {
        [0] = words(20, 1, 0) .. ("x"):rep(255), [272] = words(0x04000000, 0) .. "\2", [284] = words(5, 58, 0, 6, 1),
    }, 336))
    lu.assertEquals(oku.GetHKRPushMailConfig(20), { ID = 20, activ = 1, email = ("x"):rep(255) })
    lu.assertEquals(select("#", oku.GetHKRPushMailConfig(16)), 0)
end

-- Only a text is an address. A number, which Lua would turn into one, leaves the configuration invalid: each writer
-- raises its format error and sends nothing.
function tests.an_address_that_is_no_text_sends_nothing()
    local HKR_FORMAT = "das HKR-Pushmailconfig-Format ist ungültig (Angaben nicht vorhanden oder Typ falsch)"
    for _, email in ipairs { 12345, true, {} } do
        t.raises(FORMAT, oku.SetPushMailConfig, 17, { activ = 1, email = email, interval = 1440 })
        t.raises(HKR_FORMAT, oku.SetHKRPushMailConfig, 20, { activ = 1, email = email })
        t.raises(FORMAT, oku.DoSendPushMail, 16, { email = email, ShowEnergyStatHour = 1 })
    end
    lu.assertEquals(oku.GetPushMailConfig(17).activ, 0)
    lu.assertEquals(oku.GetHKRPushMailConfig(20).activ, 0)
end

function tests.charts_follow_the_levels_of_the_file()
    okusim.statistics(16, require("okusim.statistics").file { [21] = {
        { interval = 900, capacity = 96 }, { interval = 86400, capacity = 62 }, { interval = 2678400, capacity = 24 },
    } })
    for chart, mask in pairs { ["24h"] = 1, Month = 2, Year = 4, Week = 8 } do
        oku.DoSendPushMail(16, { email = "a", ["ShowEnergyStat" .. chart] = 1 })
        t.sent(t.command(16, 44, { [0] = words(16, 1, 1) .. "a", [268] = words(mask, 0, 0x200000) }, 336))
    end
    -- Levels of 70,000 slots, beyond a 16-bit count, cover longer periods: the quarter hours and the days
    -- now serve the month (the later level wins), the months the year; the day and the week keep levels 2 and 3.
    okusim.statistics(16, require("okusim.statistics").file { [21] = {
        { interval = 900, capacity = 70000 }, { interval = 86400, capacity = 70000 },
        { interval = 2678400, capacity = 70000 },
    } })
    for chart, mask in pairs { ["24h"] = 4, Month = 2, Year = 4, Week = 8 } do
        oku.DoSendPushMail(16, { email = "a", ["ShowEnergyStat" .. chart] = 1 })
        t.sent(t.command(16, 44, { [0] = words(16, 1, 1) .. "a", [268] = words(mask, 0, 0x200000) }, 336))
    end
    oku.DoSendPushMail(17, { email = "a", ShowEnergyStatHour = 1, ShowEnergyStatYear = 1 }) -- has no file
    t.sent(t.command(17, 44, { [0] = words(17, 1, 1) .. "a", [268] = words(0x21, 0, 0x300000) }, 336))
    t.raises(FORMAT, oku.DoSendPushMail, 16, { email = "a" })
end

return tests
