local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = require("okusim.bytes").u32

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

function tests.a_thermostat_reads_back()
    oku.SetHKRPushMailConfig(20, { activ = 1, email = ("x"):rep(300) })
    t.sent(t.command(20, 44, {
        [0] = words(20, 1, 0) .. ("x"):rep(255), [272] = words(0x04000000, 0) .. "\2", [284] = words(5, 58, 0, 6, 1),
    }, 336))
    lu.assertEquals(oku.GetHKRPushMailConfig(20), { ID = 20, activ = 1, email = ("x"):rep(255) })
    lu.assertEquals(select("#", oku.GetHKRPushMailConfig(16)), 0)
end

function tests.charts_follow_the_levels_of_the_file()
    okusim.statistics(16, require("okusim.statistics").file { [21] = {
        { interval = 900, capacity = 96 }, { interval = 86400, capacity = 62 }, { interval = 2678400, capacity = 24 },
    } })
    for chart, mask in pairs { ["24h"] = 1, Month = 2, Year = 4, Week = 8 } do
        oku.DoSendPushMail(16, { email = "a", ["ShowEnergyStat" .. chart] = 1 })
        t.sent(t.command(16, 44, { [0] = words(16, 1, 1) .. "a", [268] = words(mask, 0, 0x200000) }, 336))
    end
    t.raises(FORMAT, oku.DoSendPushMail, 16, { email = "a" })
end

return tests
