local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.statistics"
local t = require "support"
local file = require("okusim.statistics").file

local tests = {}
local u32, DAY, MONTH = bytes.u32, 86400, 2678400

local function level(interval, capacity, values, time, width)
    return { interval = interval, capacity = capacity, values = values, time = time, width = width }
end

local function empty(id)
    return { ID = id, times_type = 0, ebene = 0, anzahl = 0, datatimestamp = 0 }
end

function tests.getters_cut_their_level_and_ask_for_a_refresh(home)
    for _, case in ipairs { -- the count, the kinds requested, argument 2
        { "VoltageStatHour", 60, 5 }, { "VoltageStat10Min", 10, 5 }, { "EnergyStat10Min", 10, 6 },
        { "EnergyStatHour", 60, 5, 0 }, { "EnergyStatHour", 60, 6, "0" }, { "EnergyStat24h", 96, 1, 0 },
        { "EnergyStatWeek", 28, 1 }, { "EnergyStatMonth", 31, 1 }, { "EnergyStatMonth", 31, nil, 0 },
        { "EnergyStatYear", 12, 1 }, { "EnergyStat2Years", 24, 1 },
    } do
        local get = oku["GetSwitch" .. case[1] .. "Values"]
        local series, request = get(home.socket.id, case[4]), okusim.sent()[1]
        lu.assertEquals({ series.anzahl, #series.values, request and bytes.number(request.data, 0, 2) },
            { case[2], case[2], case[3] })
        lu.assertEquals(get(home.grouped_socket.id), empty(home.grouped_socket.id))
        lu.assertEquals(select("#", get(home.lamp.id)), 0)
        t.sent()
    end
    lu.assertEquals(oku.GetSwitchVoltageStatHourValues(18), empty(18))
end

function tests.sensors_take_the_finest_current_level()
    okusim.statistics(40, file { [4] = { level(900, 95), level(3000, 99), level(3600, 24, { 127, false }, 0, 1) } })
    local series = oku.GetHumidityStat24hValues(40)
    lu.assertEquals({ series.ebene, series.anzahl, unpack(series.values, 1, 3) }, { 2, 24, 127, -9999, -9999 })
    for id, count in pairs { [40] = 0, [20] = 96 } do -- a thermostat may be silent for longer
        okusim.statistics(id, file { [23] = { level(900, 96, { 1 }, os.time() - 1801) } })
        lu.assertEquals(oku.GetTemperatureStat24hValues(id).anzahl, count)
    end
end

function tests.damaged_and_shrunken_files_show_nothing()
    local good = file { [20] = { level(60, 3000, { 7 }) } }
    for offset, word in pairs { [4] = 0, [8] = -4, [28] = 0, [32] = -1, [36] = 2 ^ 30, [40] = 3, [44] = -8 } do
        okusim.statistics(16, bytes.patched(good, { [offset] = u32(word) }))
        lu.assertEquals(oku.GetSwitchEnergyStatHourValues(16), empty(16))
    end
    okusim.statistics(16, good)
    lu.assertEquals(oku.GetSwitchEnergyStatHourValues(16).values[1], 7)
    io.open(os.getenv("OKU_RUN_DIR") .. "/oku_stat-16", "wb"):close()
    lu.assertEquals(oku.GetSwitchEnergyStatHourValues(16), empty(16))
end

function tests.gaps_in_the_energy_readings()
    local week = { 990, 980, 970 }
    for n = 4, 29 do
        week[n] = n == 29 and 900
    end
    okusim.statistics(16, file { [21] = {
        level(60, 2, { false, 1000 }), level(3600, 48, { 990, 980, false, 950 }), level(21600, 30, week),
    } })
    lu.assertEquals({ unpack(oku.GetSwitchEnergyStat24hValues(16).values, 1, 5) }, { 10, 10, 30, 0, 0 })
    lu.assertEquals({ unpack(oku.GetSwitchEnergyStatWeekValues(16).values, 1, 5) }, { 10, 10, 10, 70, 0 })
end

function tests.a_meter_change_falls_on_its_local_day(home)
    -- 29 March 2038, 00:00 in summer time. The day before had 23 hours.
    local id, midnight = home.smartmeter.unit.id, 2153426400
    okusim.statistics(id, file { [21] = { level(DAY, 31, { 20, 10, 480 }, midnight) } })
    okusim.set("smartmeter", { id = id, changes = u32(midnight - DAY + 1800) .. u32(505) .. u32(0) })
    for zone, expected in pairs { UTC0 = { 515, 0 }, ["CET-1CEST,M3.5.0,M10.5.0/3"] = { 10, 35 } } do
        okusim.setenv("TZ", zone)
        lu.assertEquals({ unpack(oku.GetSwitchEnergyStatMonthValues(id).values, 2, 3) }, expected)
    end
end

function tests.averages(home)
    for _, case in ipairs { -- days, months, elapsed days
        { { 500, 480, false, 440 }, {}, 5, { 20, 608, 7300 } }, { { 500, 480, 0, 100 }, {}, 5, { 20, 608, 7300 } },
        { { 1300 }, { 1200, 1000 }, 15, { 6, 202, 2424 } }, { { 500, 480 }, { 400, 400 }, 0, { 20, 608, 7300 } },
    } do
        local content = file { [21] = { level(DAY, 62, case[1]), level(MONTH, 24, case[2]) } }
        lu.assertEquals({ probe.averages(content, case[3]) }, case[4])
    end
    lu.assertEquals(oku.GetEnergyAverage(home.meter_reader.unit.id),
        { DayAverage = 48, MonthAverage = 1460, YearAverage = 17520 })
    lu.assertTrue(oku.GetEnergyAverage(home.smartmeter.unit.id).DayAverage > 0)
end

function tests.exported_lookups()
    local content = file { [21] = { level(60, 1), level(60, 1) } }
    for _, rest in ipairs { false, true } do
        lu.assertEquals({ probe.find(content, 21, rest) }, { 0, 2 })
        lu.assertEquals({ probe.find(content, 4, rest), (probe.find(nil, 4, rest)) }, { -2, -1 })
    end
    t.logged("[shrest][REST_zel_home_stats_get_statistik_ebenen (N)][ERROR] function 4 not found")
end

return tests
