local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.statistics"
local t = require "support"
local file, words = require("okusim.statistics").file, require("okusim.statistics").words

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

function tests.a_meter_series_is_as_long_as_its_level_allows()
    for capacity, counts in pairs { [120] = { 60, 10 }, [30] = { 30, 10 } } do
        okusim.statistics(16, file { [19] = { level(60, capacity, { 1, 0x7FFF, false, 0xFFFF, 5 }, 77, 2) } })
        local values = { 1, 0x7FFF, 0, 0xFFFF, 5 }
        for n = 6, counts[1] do
            values[n] = 0
        end
        lu.assertEquals(oku.GetSwitchVoltageStatHourValues(16),
            { ID = 16, times_type = 60, ebene = 0, anzahl = counts[1], datatimestamp = 77, values = values })
        lu.assertEquals(oku.GetSwitchVoltageStat10MinValues(16).anzahl, counts[2])
    end
end

function tests.a_level_without_an_interval_is_read_where_the_level_is_fixed()
    -- Directory: kind 19 with 1 level at 24, the end mark; header at 24: interval 0, 2 stored of 3
    -- samples, width 4, values at 52, newest at 77.
    okusim.statistics(16, u32(19) .. u32(1) .. u32(24) .. u32(0):rep(3) ..
        u32(0) .. u32(0) .. u32(2) .. u32(3) .. u32(4) .. u32(52) .. u32(77) .. u32(230) .. u32(231))
    lu.assertEquals(oku.GetSwitchVoltageStatHourValues(16),
        { ID = 16, times_type = 0, ebene = 0, anzahl = 3, datatimestamp = 77, values = { 230, 231, 0 } })
    okusim.statistics(40, file { [4] = { level(0, 200, { 50 }) } }) -- serves no period
    lu.assertEquals(oku.GetHumidityStat24hValues(40), empty(40))
end

function tests.a_file_without_the_series_is_still_refreshed()
    okusim.statistics(16, file { [21] = {} })
    for name, form in pairs { -- the length of the body, and the kinds
        VoltageStatHour = { 1496, { 18, 19, 20, 21, 23 } },
        EnergyStat10Min = { 1504, { 18, 19, 20, 21, 23, 33 } },
        EnergyStatWeek = { 1480, { 33 } },
    } do
        local get, body = oku["GetSwitch" .. name .. "Values"], bytes.u16(#form[2]) .. "\0\0"
        for _, kind in ipairs(form[2]) do
            body = body .. bytes.u16(16) .. "\0\0" .. u32(kind)
        end
        lu.assertEquals(get(16), empty(16))
        t.sent { type = 5, data = bytes.padded(body, form[1]) }
        okusim.fail("write", 1)
        lu.assertEquals(get(16), empty(16))
    end
end

function tests.the_finest_level_that_covers_the_period_is_shown()
    local humidity, day, month =
        { "GetHumidityStat24hValues", 40, 4 }, { "GetSwitchEnergyStat24hValues", 16, 21 },
        { "GetSwitchEnergyStatMonthValues", 16, 21 }
    for _, case in ipairs { -- the levels, then the index and count shown
        { humidity, { level(900, 96), level(3600, 24), level(7200, 12) }, 0, 96 },
        { humidity, { level(5400, 99), level(2700, 32), level(2700, 40) }, 1, 32 },
        { humidity, { level(5400, 99), level(3000, 99) }, 0, 0 },
        { humidity, { level(900, 96, {}, okusim.now_word(-1801)), level(3600, 24) }, 0, 0 },
        { day, { level(3600, 48) }, 0, 24 },
        { day, { level(3600, 48), level(900, 96) }, 1, 96 },
        { day, { level(900, 96, {}, okusim.now_word(-1801)) }, 0, 0 },
        { month, { level(7 * DAY, 99), level(DAY, 62) }, 1, 31 },
        { month, { level(7 * DAY, 99) }, 0, 0 },
    } do
        local name, id, kind = unpack(case[1])
        okusim.statistics(id, file { [kind] = case[2] })
        t.has(oku[name](id), { ebene = case[3], anzahl = case[4] })
    end
end

function tests.the_age_of_a_level_is_found_in_32_bits()
    -- A stamp plus the getter's stale window wraps past 2^32 to a time before now. The stamps are written as the
    -- words of negative numbers, which a float holds to the second.
    for _, case in ipairs { -- the getter, its kind, its stale window, the level, the count of a current one
        { "GetHumidityStat24hValues", 4, 1800, level(900, 96), 96 },
        { "GetSwitchEnergyStat24hValues", 21, 1800, level(900, 96), 96 },
        { "GetSwitchEnergyStatWeekValues", 21, 21600, level(21600, 28), 28 },
    } do
        local name, kind, window, shown, count = unpack(case)
        local id = kind == 4 and 40 or 16
        for stamp, expected in pairs { [-window + 100] = 0, [-window - 100] = count } do
            shown.time = stamp
            okusim.statistics(id, file { [kind] = { shown } })
            lu.assertEquals(oku[name](id).anzahl, expected, name)
        end
    end
end

-- The sample sensors were fitted 20 hours ago: the last day's quarters hold 80 values of 96, which follow the clock.
function tests.sensors_take_the_finest_current_level(home)
    local light = oku.GetIlluminanceStat24hValues(home.motion_sensor.units[2].id)
    lu.assertEquals({ light.ebene, light.times_type, light.anzahl, light.values[80], light.values[81] },
        { 1, 900, 96, light.values[80], -9999 })
    lu.assertNotEquals(light.values[80], -9999)
    -- Daylight on the stairs peaks at 13:00, it is dark at 4:15 and the lamp is on at 22:00.
    for _, case in ipairs { { 13, 0, 610 }, { 4, 15, 0 }, { 22, 0, 320 } } do
        local k = t.slot_ending_at(light, case[1], case[2])
        lu.assertEquals(light.values[k], k <= 80 and case[3] or -9999)
    end
    okusim.statistics(40, file { [4] = { level(900, 95), level(3000, 99), level(3600, 24, { 127, false }, 0, 1) } })
    local series = oku.GetHumidityStat24hValues(40)
    lu.assertEquals({ series.ebene, series.anzahl, unpack(series.values, 1, 3) }, { 2, 24, 127, -9999, -9999 })
    for id, count in pairs { [40] = 0, [20] = 96 } do -- a thermostat may be silent for longer
        okusim.statistics(id, file { [23] = { level(900, 96, { 1 }, okusim.now_word(-1801)) } })
        lu.assertEquals(oku.GetTemperatureStat24hValues(id).anzahl, count)
    end
    okusim.statistics(20, file { [23] = { level(900, 96, { 1 }, okusim.now_word(-10801)) } })
    lu.assertEquals(oku.GetTemperatureStat24hValues(20), empty(20))
end

function tests.a_level_whose_stored_values_end_the_file_is_read(home)
    local now = okusim.now()
    local files = t.short_statistics(now)
    okusim.statistics(home.display.id, files.temperature)
    okusim.statistics(home.socket.id, files.energy)
    local temperatures, energy = { 215, 210 }, { 10, 10 }
    for n = 3, 96 do
        temperatures[n], energy[n] = -9999, n <= 24 and 0 or nil
    end
    lu.assertEquals(oku.GetTemperatureStat24hValues(home.display.id),
        { ID = home.display.id, times_type = 900, ebene = 1, anzahl = 96, datatimestamp = now, values = temperatures })
    lu.assertEquals(oku.GetSwitchEnergyStat24hValues(home.socket.id),
        { ID = home.socket.id, times_type = 3600, ebene = 2, anzahl = 24, datatimestamp = now, values = energy })
end

local function sum(values, from, to)
    local total = 0
    for n = from or 1, to or #values do
        total = total + values[n]
    end
    return total
end

-- The sample meters' history ends at the last quarter of an hour and follows the clock. Its quarters follow a day's
-- load: 3 Wh of standby at night and the day's peak, 20 Wh, from 19:00; a weekend adds 80 Wh at lunch. A weekday
-- uses 765 Wh, a weekend day 845, so a week 5515 and an average day 787 Wh; December is 128 % of 30 of those days.
function tests.both_interfaces_show_the_sample_meters_history_alike(home)
    local socket = home.socket
    local day = oku.GetSwitchEnergyStat24hValues(socket.id)
    local evening, night = t.slot_ending_at(day, 19, 15), t.slot_ending_at(day, 3, 15)
    lu.assertEquals({ day.anzahl, day.values[evening], day.values[night], math.max(unpack(day.values)) },
        { 96, 20, 3, 20 })
    local week = oku.GetSwitchEnergyStatWeekValues(socket.id).values
    local month = oku.GetSwitchEnergyStatMonthValues(socket.id).values
    local last_day = sum(day.values)
    lu.assertEquals({ sum(week, 1, 4), month[1], sum(month, 1, 7) }, { last_day, last_day, sum(week) })
    -- A week across a change of summer time has an hour more or less.
    if os.date("*t", day.datatimestamp).isdst == os.date("*t", day.datatimestamp - 7 * DAY).isdst then
        lu.assertEquals(sum(week), 5515)
    end
    local year = oku.GetSwitchEnergyStatYearValues(socket.id)
    local december
    for k = 12, 1, -1 do
        december = t.slot_end(year, k).month == 12 and k or december
    end
    lu.assertEquals(year.values[december], 30220)

    local shown = t.ok(oku.get_overviewUnit { UID = socket.uid }).statistics
    for n, getter in ipairs { "24h", "Week", "Month", "2Years" } do
        lu.assertEquals(shown.energies[n].values, oku["GetSwitchEnergyStat" .. getter .. "Values"](socket.id).values)
    end
    local powers = oku.GetSwitchEnergyStatHourValues(socket.id).values
    for n, value in ipairs(powers) do
        powers[n] = value * 10
    end
    lu.assertEquals(shown.powers[1].values, powers)
    lu.assertEquals(shown.voltages[1].values, oku.GetSwitchVoltageStatHourValues(socket.id).values)
end

function tests.damaged_and_shrunken_files_show_nothing()
    local good = file { [20] = { level(60, 3000, { 7 }) } }
    -- The kind's level count and headers offset; the level's stored count (one more than the file holds,
    -- or far more), width and values offset.
    for _, patch in ipairs { { 4, 0 }, { 8, -4 }, { 32, 3001 }, { 32, -1 }, { 40, 3 }, { 44, -8 } } do
        local offset, word = unpack(patch)
        okusim.statistics(16, bytes.patched(good, { [offset] = u32(word) }))
        lu.assertEquals(oku.GetSwitchEnergyStatHourValues(16), empty(16))
    end
    okusim.statistics(16, good)
    lu.assertEquals(oku.GetSwitchEnergyStatHourValues(16).values[1], 7)
    io.open(os.getenv("OKU_RUN_DIR") .. "/oku_stat-16", "wb"):close()
    lu.assertEquals(oku.GetSwitchEnergyStatHourValues(16), empty(16))
end

function tests.levels_of_many_samples_show_their_period(home)
    local now, socket = okusim.now(), home.socket.id
    -- Slots beyond 2^16 (2^32 - 1 is the word of -1), of which the service has written a few.
    for _, capacity in ipairs { 70000, 2 ^ 16, -1 } do
        okusim.statistics(40, file { [4] = { level(900, capacity, { 45, false, 47 }, now, 1) } })
        local values = { 45, -9999, 47 }
        for n = 4, 96 do
            values[n] = -9999
        end
        lu.assertEquals(oku.GetHumidityStat24hValues(40),
            { ID = 40, times_type = 900, ebene = 0, anzahl = 96, datatimestamp = now, values = values })
        okusim.statistics(40, file { [4] = { level(900, capacity), level(60, capacity, { 45 }) } })
        local minutes = oku.GetHumidityStat24hValues(40)
        lu.assertEquals({ minutes.ebene, minutes.anzahl, #minutes.values, minutes.values[1], minutes.values[1440] },
            { 1, 1440, 1440, 45, -9999 })

        okusim.statistics(socket, file { [20] = { level(60, capacity, { 7 }) } })
        local powers = oku.GetSwitchEnergyStatHourValues(socket)
        lu.assertEquals({ powers.anzahl, powers.values[1], powers.values[60] }, { 60, 7, 0 })
        -- The readings before the week fill its oldest gap; the counter's monthly readings give the averages.
        local week = { 990, 980, 970 }
        for n = 4, 29 do
            week[n] = n == 29 and 900
        end
        okusim.statistics(socket, file { [21] = { level(60, 2, { 1000 }), level(21600, capacity, week) } })
        lu.assertEquals({ unpack(oku.GetSwitchEnergyStatWeekValues(socket).values, 1, 5) }, { 10, 10, 10, 70, 0 })
        local readings = file { [21] = { level(DAY, capacity, { 1300 }), level(MONTH, capacity, { 1200, 1000 }) } }
        lu.assertEquals({ probe.averages(readings, 15) }, { 6, 202, 2424 })
    end
end

function tests.the_time_a_level_covers_is_found_in_64_bits(home)
    -- 1604 months and 49711 days are a little more than 2^32 seconds: in 32 bits they would seem to
    -- cover less than a year and a month.
    okusim.statistics(home.socket.id, file { [21] = { level(MONTH, 1604, { 1000 }) } })
    t.has(oku.GetSwitchEnergyStatYearValues(home.socket.id), { times_type = MONTH, anzahl = 12 })
    okusim.statistics(home.socket.id, file { [21] = { level(DAY, 49711, { 1000 }) } })
    t.has(oku.GetSwitchEnergyStatMonthValues(home.socket.id), { times_type = DAY, anzahl = 31 })
    local readings = file { [21] = { level(DAY, 62, { 1300 }), level(MONTH, 1604, { 1200, 1000 }) } }
    lu.assertEquals({ probe.averages(readings, 15) }, { 6, 202, 2424 })
end

function tests.a_series_shows_at_most_a_value_a_second_for_a_day(home)
    -- Without an interval a level shows all its slots, here 2^32 - 1; two years of minutes are more still.
    okusim.statistics(home.socket.id, file { [19] = { level(0, -1, { 230 }) }, [21] = { level(60, -1, { 1000 }) } })
    local voltages = oku.GetSwitchVoltageStatHourValues(home.socket.id)
    lu.assertEquals({ voltages.anzahl, #voltages.values, voltages.values[1], voltages.values[86400] },
        { 86400, 86400, 230, 0 })
    local energies = oku.GetSwitchEnergyStat2YearsValues(home.socket.id)
    lu.assertEquals({ energies.times_type, energies.anzahl, #energies.values }, { 60, 86400, 86400 })
end

-- A damaged energy file of nearly 1 GiB, which the router's 2 GiB of address space still maps: its levels have
-- 2^32 - 1 slots, all written, and share their samples. Only the newest two, a reading and a gap, are in the file;
-- the rest is a hole, which reads as readings of 0. No read may walk it all with the mutex held.
local function huge_energy_file(id)
    local LEVELS, SIZE = 8, 2 ^ 30 - 2 ^ 26
    local samples_at = 24 + LEVELS * 28
    local headers = ""
    for index = 1, LEVELS do
        local interval = ({ [7] = DAY, [8] = MONTH })[index] or 900
        headers = headers .. words(0, interval, (SIZE - samples_at) / 4, -1, 4, samples_at, okusim.now_word())
    end
    okusim.statistics(id, words(21, LEVELS, 24, 0, 0, 0) .. headers .. words(1000, 2 ^ 31))
    local content = io.open(("%s/oku_stat-%d"):format(os.getenv("OKU_RUN_DIR"), id), "r+b")
    content:seek("set", SIZE - 1)
    content:write("\0")
    content:close()
end

function tests.a_huge_level_is_read_in_a_moment(home)
    local LONGEST = 2 -- seconds of processor time; walking all the samples takes several times that
    local reads = {
        { "GetSwitchEnergyStat24hValues", 96 }, { "GetSwitchEnergyStatWeekValues", 672 },
        { "GetSwitchEnergyStatMonthValues", 2976 }, { "GetSwitchEnergyStatYearValues", 35712 },
        { "GetSwitchEnergyStat2YearsValues", 71424 },
    }
    for _, unit in ipairs { home.socket, home.smartmeter.unit } do
        huge_energy_file(unit.id)
        local function timed(read, ...)
            local start = os.clock()
            local result = read(...)
            lu.assertTrue(os.clock() - start < LONGEST, unit.name)
            return result
        end
        for _, case in ipairs(reads) do
            local series = timed(oku[case[1]], unit.id)
            lu.assertEquals({ series.anzahl, #series.values, series.values[1], series.values[case[2]] },
                { case[2], case[2], 0, 0 }, case[1])
        end
        lu.assertEquals(timed(oku.GetEnergyAverage, unit.id), { DayAverage = 0, MonthAverage = 0, YearAverage = 0 })
        local shown = timed(oku.get_configurationUnit, { UID = unit.uid })
        lu.assertEquals(t.ok(shown).statistics.energies[2].statisticsState, "valid")
    end
    okusim.sent()
end

-- A damaged energy file of nearly 1 GiB whose kind counts 2^32 - 1 levels, all but the first a hole of empty headers.
-- The level that the file holds is still shown, and no read walks all the headers with the mutex held.
function tests.a_kind_of_billions_of_levels_is_read_in_a_moment(home)
    local SIZE, id = 2 ^ 30 - 2 ^ 26, home.socket.id
    local hour = words(0, 3600, 2, 24, 4, 24, okusim.now_word())
    okusim.statistics(id, words(21, -1, 32, 0, 0, 0) .. words(1000, 990) .. hour)
    local content = io.open(("%s/oku_stat-%d"):format(os.getenv("OKU_RUN_DIR"), id), "r+b")
    content:seek("set", SIZE - 1)
    content:write("\0")
    content:close()

    local start = os.clock()
    local day = oku.GetSwitchEnergyStat24hValues(id)
    local reads = {
        day, oku.GetSwitchEnergyStatWeekValues(id), oku.GetSwitchEnergyStatMonthValues(id),
        oku.GetSwitchEnergyStatYearValues(id), oku.GetSwitchEnergyStat2YearsValues(id), oku.GetEnergyAverage(id),
        t.ok(oku.get_configurationUnit { UID = home.socket.uid }).statistics.energies[1],
    }
    -- Seconds of processor time for all of them: each takes a few milliseconds, a walk over the headers a second.
    lu.assertTrue(os.clock() - start < 0.5)
    lu.assertEquals({ day.ebene, day.times_type, day.anzahl, unpack(day.values, 1, 3) }, { 0, 3600, 24, 0, 10, 0 })
    lu.assertEquals({ reads[2].anzahl, reads[6].DayAverage, reads[7].statisticsState }, { 0, 0, "unknown" })
    okusim.sent()
end

-- A directory is read up to its 64th entry: the service keeps eight kinds. Entries of kinds that nothing reads (18 and
-- 33 are only asked for), then a meter's voltages and readings: beyond the 64th entry they are not in the file.
local KINDS_READ = 64
local JUNK = words(18, 0, 0, 33, 0, 0)
local function meter_kinds()
    return { [19] = { level(60, 60, { 230 }) }, [21] = { level(3600, 24, { 1000, 990 }) } }
end

function tests.a_directory_is_read_up_to_its_64th_entry(home)
    local id = home.socket.id
    for junk, shown in pairs { [KINDS_READ - 2] = { 230, 10 }, [KINDS_READ] = { nil, nil } } do
        local content = JUNK:rep(junk / 2) .. file(meter_kinds(), junk * 12)
        okusim.statistics(id, content)
        local voltages, energies = oku.GetSwitchVoltageStatHourValues(id), oku.GetSwitchEnergyStat24hValues(id)
        lu.assertEquals({ voltages.values and voltages.values[1], energies.values and energies.values[2] }, shown)
        for _, rest in ipairs { false, true } do -- the exported lookups, on a directory of no known size
            lu.assertEquals((probe.find(content, 21, rest)), shown[1] and 0 or -2)
        end
    end
    okusim.sent()
    t.logged("[shrest][REST_zel_home_stats_get_statistik_ebenen (N)][ERROR] function 21 not found")
end

-- Nearly 1 GiB of directory, which the router's 2 GiB of address space still maps, before the meter's entries: every
-- read shows what a file without the meter's kinds shows, without walking the directory with the mutex held.
function tests.a_huge_directory_is_read_in_a_moment(home)
    local socket = home.socket
    local reads = {
        function() return oku.GetSwitchVoltageStatHourValues(socket.id) end,
        function() return oku.GetSwitchEnergyStatHourValues(socket.id) end,
        function() return oku.GetSwitchEnergyStat24hValues(socket.id) end,
        function() return oku.GetSwitchEnergyStatWeekValues(socket.id) end,
        function() return oku.GetSwitchEnergyStatMonthValues(socket.id) end,
        function() return oku.GetSwitchEnergyStatYearValues(socket.id) end,
        function() return oku.GetSwitchEnergyStat2YearsValues(socket.id) end,
        function() return oku.GetEnergyAverage(socket.id) end,
        function() return oku.GetPushMailConfig(socket.id) end,
        function() return t.ok(oku.get_configurationUnit { UID = socket.uid }).statistics end,
    }
    okusim.statistics(socket.id, file {})
    local without = {}
    for n, read in ipairs(reads) do
        without[n] = read()
    end

    local CHUNK, CHUNKS = JUNK:rep(2 ^ 16), 640 -- 1.5 MiB each
    local path = ("%s/oku_stat-%d"):format(os.getenv("OKU_RUN_DIR"), socket.id)
    os.remove(path)
    local content = io.open(path, "wb")
    for _ = 1, CHUNKS do
        content:write(CHUNK)
    end
    content:write(file(meter_kinds(), #CHUNK * CHUNKS))
    content:close()

    local start = os.clock()
    for n, read in ipairs(reads) do
        lu.assertEquals(read(), without[n], n)
    end
    -- Seconds of processor time for all of them: each takes a few milliseconds; walking the whole directory, they took
    -- more than a second natively.
    lu.assertTrue(os.clock() - start < 0.5)
    okusim.sent()
end

-- No level that the service writes has 2^18 samples. A reading that far back, after nothing but gaps, is not looked
-- for: not as the current reading, nor as a month before this one.
function tests.readings_far_back_after_gaps_are_not_looked_for(home)
    local FAR = 2 ^ 18
    local function far(newest, oldest)
        local values = { newest }
        for n = 2, FAR do
            values[n] = false
        end
        values[FAR + 1] = oldest
        return values
    end
    okusim.statistics(home.socket.id, file { [21] = { level(60, -1, far(false, 1000)), level(3600, 24, { 990 }) } })
    lu.assertEquals(oku.GetSwitchEnergyStat24hValues(home.socket.id).values[1], 0)
    okusim.statistics(home.socket.id, file { [21] = { level(60, 2, { 1000 }), level(3600, 24, { 990 }) } })
    lu.assertEquals(oku.GetSwitchEnergyStat24hValues(home.socket.id).values[1], 10)

    for _, case in ipairs { -- the months, the averages: from the days alone, or from the month before this one
        { far(1200, 1000), { 0, 0, 0 } }, { { 1200, 1000 }, { 6, 202, 2424 } },
    } do
        local readings = file { [21] = { level(DAY, 62, { 1300 }), level(MONTH, -1, case[1]) } }
        lu.assertEquals({ probe.averages(readings, 15) }, case[2])
    end
    okusim.sent()
end

function tests.gaps_in_the_energy_readings(home)
    local plain, smart = home.socket.id, home.smartmeter.unit.id
    for _, case in ipairs { -- the readings within the period, and its first consumptions
        { plain, "24h", { 990, 980, false, 950 }, { 10, 10, 30, 0, 0 } },
        { plain, "24h", { 990, 980, 970 }, { 10, 10, 10, 0, 0 } },
        { plain, "Week", { 990, 980, 970 }, { 10, 10, 10, 70, 0 } },
        -- The gap after a reading that does not count is not filled.
        { plain, "Week", { 990, 980, 995 }, { 10, 10, 0, 0, 0 } },
        { smart, "Week", { 990, 980, 995 }, { 10, 10, 0, 95, 0 } },
        { plain, "Week", { 990, 980, 980 }, { 10, 10, 0, 80, 0 } },
        { smart, "Week", { 990, 980, 980 }, { 10, 10, 0, 0, 0 } },
    } do
        local id, period, readings, expected = unpack(case)
        for n = #readings + 1, 29 do
            readings[n] = n == 29 and 900 -- before either period
        end
        okusim.statistics(id, file { [21] = {
            level(60, 2, { false, 1000 }), level(3600, 48, readings), level(21600, 30, readings),
        } })
        lu.assertEquals({ unpack(oku["GetSwitchEnergyStat" .. period .. "Values"](id).values, 1, 5) }, expected)
    end
end

function tests.a_meter_change_falls_on_its_local_day(home)
    -- 29 March 2038, 00:00 in summer time, 2153426400 s, written as the word of a negative number that 32-bit
    -- integers hold. The day before had 23 hours.
    local id, midnight = home.smartmeter.unit.id, -2141540896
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
        { { 40, 20, 1300 }, { 1200, 1000 }, 15, { 20, 608, 7300 } }, -- reset this month
        { { 20, 1300 }, { 1200, 1000 }, 15, { 0, 0, 0 } },
    } do
        local content = file { [21] = { level(DAY, 62, case[1]), level(MONTH, 24, case[2]) } }
        lu.assertEquals({ probe.averages(content, case[3]) }, case[4])
    end
    -- The meter's own: 1000000 Wh now, 43200 when it was fitted 100 days before its last report.
    lu.assertEquals(oku.GetEnergyAverage(home.meter_reader.unit.id),
        { DayAverage = 9568, MonthAverage = 291026, YearAverage = 3492320 })
    local id = home.smartmeter.unit.id -- has no average of its own
    okusim.statistics(id, file { [21] = { level(DAY, 62, { 500, 480, false, 440 }), level(MONTH, 24) } })
    lu.assertEquals(oku.GetEnergyAverage(id), { DayAverage = 20, MonthAverage = 608, YearAverage = 7300 })
end

-- More than a page of readings, so that reading them from a file mapped in their place shows.
local function long_week(readings)
    local values = {}
    for n = 1, 2016 do
        values[n] = readings - n
    end
    return { level(60, 1, { readings }), level(300, 2016, values) }
end

function tests.a_finalizer_that_reads_another_meter_leaves_the_read_its_file(home)
    okusim.statistics(home.socket.id, file { [21] = long_week(5000) })
    okusim.statistics(home.smartmeter.unit.id, file { [21] = { level(3600, 24, { 900, 800 }) } })
    local written = t.in_child("statistics_reentry_client.lua", "finalizer", home.socket.id, home.smartmeter.unit.id)
    lu.assertStrMatches(written, "ok [1-9]%d*")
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
