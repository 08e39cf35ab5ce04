local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local interface = require "interface"
local u32 = require("okusim.bytes").u32

local tests = {}
local SEEN = 1700000000

function tests.sensors(home)
    local humidity, temperature = interface "humidityInterface", interface "temperatureInterface"
    lu.assertEquals(humidity.overview(home.display), { state = "valid", relativeHumidity = 45, lastInfoTime = SEEN })
    okusim.set("humidity", { id = 40, percent = 101 })
    lu.assertEquals(humidity.overview(home.display), { state = "unknown" })
    t.has(interface("illuminanceInterface").overview(home.motion_sensor.units[2]), { lux = 320 })
    okusim.set("temperature", { id = 40, tenths = -213 })
    t.has(temperature.overview(home.display), { celsius = -21.5 })
    t.has(temperature.overview(home.offline_socket), { state = "notConnected", celsius = 21.5 })

    okusim.sent()
    for _, offset in ipairs { 10.01, -10.01, t.NAN } do
        t.refused(temperature.configure(home.socket, { offset = offset }),
            { 1002, "offset", "offset out of range (-10.0 .. 10.0)" })
    end
    t.ok(temperature.operate(home.socket, { offset = 1 }))
    t.ok(temperature.configure(home.display, { offset = 1 }))
    t.ok(temperature.configure(home.socket, { offset = 2.55 }))
    t.sent(t.command(16, 23, { [0] = u32(25) .. u32(1) }))
    t.has(temperature.configuration(home.socket), { offset = 2.5 })
end

function tests.meters(home)
    local meter = interface "multimeterInterface"
    for _, rate in ipairs { -1, t.NAN } do
        t.refused(meter.configure(home.socket, { energyKeyFigures = { electricityRate = rate } }),
            { 1002, "electricityRate", "out of range" })
    end
    t.ok(meter.configure(home.socket, { energyKeyFigures = { electricityRate = 0.53 } })) -- as a float a little less
    okusim.settle()
    lu.assertEquals(okusim.get("smarthome_defaults").rate, 53)
    local figures = { electricityRate = 0.25, co2emmissions = 400 }
    t.ok(meter.configure(home.socket, { energyKeyFigures = figures }))
    okusim.set("multimeter", { id = 16, power = 2 ^ 31, current = -15 })
    lu.assertEquals(meter.overview(home.socket), {
        state = "valid", voltage = 230100, current = -1, energy = 1000000, energyKeyFigures = figures,
        lastInfoTimeVoltage = SEEN, lastInfoTimeCurrent = SEEN, lastInfoTimeEnergy = SEEN,
    })
    okusim.set("device", { id = home.meter_reader.id, [256] = u32(33) })
    lu.assertEquals(interface("smartmeterInterface").overview(home.meter_reader.unit), {
        state = "valid", smartmeterState = { "reducedResolution", "scatteredLight" },
        smartmeterId = "4D455445522D30373830" .. ("0"):rep(20), -- "METER-0780"
        changes = { { changeTimestamp = SEEN - 8640000, oldEnergy = 731000, newEnergy = 43200 } },
    })
end

-- A power meter's record marks a value that it has not measured with 0x80000000 as well as with -9999; the commands'
-- tables show it as 0. REST leaves such a value out like -9999, rather than show it as a number or wrap its power.
function tests.a_meter_value_of_0x80000000_is_missing_as_one_of_minus_9999_is(home)
    local meter = interface "multimeterInterface"
    okusim.set("multimeter", { id = 16, power = 2 ^ 31, voltage = 2 ^ 31, current = 2 ^ 31 })
    lu.assertEquals(meter.overview(home.socket), { state = "unknown" })
    okusim.set("multimeter", { id = 16, power = 2 ^ 31, voltage = 230100, current = 2 ^ 31, energy = -9999 })
    local shown = meter.overview(home.socket)
    t.has(shown, { state = "valid", voltage = 230100, lastInfoTimeVoltage = SEEN })
    lu.assertEquals({ shown.power, shown.current, shown.energy, shown.lastInfoTimePower }, {})
end

function tests.sensor_statistics(home)
    local day = { interval = 900, capacity = 200, values = { 215, false, -5 } }
    okusim.statistics(home.display.id, require("okusim.statistics").file { [23] = { day, day } })
    local shown = t.ok(oku.get_overviewUnit { UID = home.display.uid }).statistics
    local values = shown.temperatures[1].values
    lu.assertEquals({ #values, values[1], values[3] }, { 96, 21.5, -0.5 })
    lu.assertNaN(values[2])
    lu.assertEquals(shown.humidities, { { period = "day", statisticsState = "unknown" } })

    lu.assertEquals(t.ok(oku.get_overviewUnit { UID = home.offline_socket.uid }).statistics.voltages,
        { { period = "hour", statisticsState = "notConnected" } })
    lu.assertEquals(okusim.sent(), {})
end

function tests.statistics(home)
    local request = { UID = home.grouped_socket.uid }
    lu.assertEquals(t.ok(oku.get_overviewUnit(request)).statistics.powers,
        { { period = "hour", statisticsState = "unknown" } })
    local body = require("okusim.bytes").block(1504, { [1] = "\2", [5] = "\17", [11] = "\21\0\17", [19] = "\33" })
    t.sent { type = 5, data = body }
    okusim.statistics(17, require("okusim.statistics").file {
        [20] = { { interval = 1800, capacity = 9, values = { false, 7 }, time = 1, width = 2 } },
        [21] = { { interval = 60, capacity = 1, values = { 100 } }, { interval = 60, capacity = 1 },
            { interval = 43200, capacity = 2, values = { false, 70 } }, { interval = 60, capacity = 1, time = 1 },
            { interval = 60, capacity = 0 } },
    })
    local response = oku.get_overviewUnit(request)
    t.errors(response, { 4001, "statistics", "number of samples is 0" })
    local shown = response[2].statistics
    lu.assertEquals(shown.powers[1].values, { 0, 70 })
    lu.assertEquals(shown.energies, {
        { period = "day", statisticsState = "valid", interval = 43200, values = { 30, 0 } },
        { period = "week", statisticsState = "outdated" }, { period = "month", statisticsState = "unknown" },
        { period = "twoYears", statisticsState = "unknown" },
    })
    okusim.fail("write", 1)
    t.errors(oku.get_overviewUnit { UID = home.socket.uid },
        { 4000, "multimeter statistics", "error sending statistic request" })
end

function tests.a_level_without_an_interval_shows_its_values(home)
    okusim.statistics(home.socket.id, require("okusim.statistics").file {
        [19] = { { interval = 0, capacity = 3, values = { 230, false } } } })
    lu.assertEquals(t.ok(oku.get_overviewUnit { UID = home.socket.uid }).statistics.voltages,
        { { period = "hour", statisticsState = "valid", interval = 0, values = { 230, 0, 0 } } })
end

function tests.a_file_that_could_not_be_mapped_is_tried_again_for_the_same_unit(home)
    os.remove(os.getenv("OKU_RUN_DIR") .. "/oku_stat-" .. home.socket.id)
    local request = { UID = home.socket.uid }
    lu.assertEquals(t.ok(oku.get_overviewUnit(request)).statistics.voltages,
        { { period = "hour", statisticsState = "unknown" } })
    okusim.statistics(home.socket.id, require("okusim.statistics").file {
        [19] = { { interval = 60, capacity = 2, values = { 230 } } } })
    lu.assertEquals(t.ok(oku.get_overviewUnit(request)).statistics.voltages,
        { { period = "hour", statisticsState = "valid", interval = 60, values = { 230, 0 } } })
end

function tests.a_level_whose_stored_values_end_the_file_is_read(home)
    local files = t.short_statistics(okusim.now())
    okusim.statistics(home.display.id, files.temperature)
    local temperatures = t.ok(oku.get_overviewUnit { UID = home.display.uid }).statistics.temperatures
    local values = temperatures[1].values
    lu.assertEquals({ temperatures[1].statisticsState, temperatures[1].interval, #values, values[1], values[2] },
        { "valid", 900, 96, 21.5, 21 })
    for n = 3, 96 do
        lu.assertNaN(values[n])
    end

    okusim.statistics(home.socket.id, files.energy)
    local energies = t.ok(oku.get_overviewUnit { UID = home.socket.uid }).statistics.energies
    values = { 10, 10 }
    for n = 3, 24 do
        values[n] = 0
    end
    lu.assertEquals(energies, {
        { period = "day", statisticsState = "valid", interval = 3600, values = values },
        { period = "week", statisticsState = "unknown" }, { period = "month", statisticsState = "unknown" },
        { period = "twoYears", statisticsState = "unknown" },
    })
end

local ANY_LEVEL = { interval = 60, capacity = 1 }

-- Energy levels: a current reading of 1000, then the levels given from level 2 on.
local function energy_levels(...)
    return { { interval = 60, capacity = 1, values = { 1000 } }, ANY_LEVEL, ... }
end

local function statistics_of(unit)
    return t.ok(oku.get_overviewUnit { UID = unit.uid }).statistics
end

function tests.day_levels_of_many_samples_show_their_day(home)
    local week = { 990, 980, 970 }
    for n = 4, 29 do
        week[n] = n == 29 and 900 -- before the week, and fills its oldest gap
    end
    -- Slots beyond 2^16 (2^32 - 1 is the word of -1), of which the service has written a few.
    for _, capacity in ipairs { 70000, -1 } do
        local day = { interval = 60, capacity = capacity, values = { 215, false, -5 } }
        okusim.statistics(home.display.id, require("okusim.statistics").file { [23] = { day, day } })
        local series = statistics_of(home.display).temperatures[1]
        local values = series.values
        lu.assertEquals({ series.statisticsState, series.interval, #values, values[1], values[3] },
            { "valid", 60, 1440, 21.5, -0.5 })
        lu.assertNaN(values[2])
        lu.assertNaN(values[1440])

        okusim.statistics(home.socket.id, require("okusim.statistics").file { [21] = energy_levels(
            { interval = 3600, capacity = capacity, values = { 990, 980 } },
            { interval = 21600, capacity = capacity, values = week }) })
        local energies = statistics_of(home.socket).energies
        lu.assertEquals({ #energies[1].values, unpack(energies[1].values, 1, 3) }, { 24, 10, 10, 0 })
        lu.assertEquals({ #energies[2].values, unpack(energies[2].values, 1, 5) }, { 28, 10, 10, 10, 70, 0 })
    end
end

function tests.a_series_of_more_than_65535_values_ends(home)
    -- A day of seconds, and 70,000 slots of a level without an interval.
    local file = require("okusim.statistics").file
    local seconds = { interval = 1, capacity = -1, values = { 45 } }
    okusim.statistics(home.display.id, file { [4] = { seconds, seconds } })
    local values = statistics_of(home.display).humidities[1].values
    lu.assertEquals({ #values, values[1] }, { 86400, 45 })
    lu.assertNaN(values[86400])
    okusim.statistics(home.socket.id, file { [19] = { { interval = 0, capacity = 70000, values = { 230 } } } })
    values = statistics_of(home.socket).voltages[1].values
    lu.assertEquals({ #values, values[1], values[70000] }, { 70000, 230, 0 })
end

function tests.a_series_shows_at_most_a_value_a_second_for_a_day(home)
    -- Without an interval a level shows all its slots, here 2^32 - 1; two years of minutes are more still.
    okusim.statistics(home.socket.id, require("okusim.statistics").file {
        [19] = { { interval = 0, capacity = -1, values = { 230 } } },
        [21] = energy_levels(ANY_LEVEL, ANY_LEVEL, ANY_LEVEL, { interval = 60, capacity = -1, values = { 990 } }),
    })
    local shown = statistics_of(home.socket)
    lu.assertEquals({ #shown.voltages[1].values, shown.voltages[1].values[1] }, { 86400, 230 })
    lu.assertEquals({ #shown.energies[4].values, shown.energies[4].values[1] }, { 86400, 10 })
end

function tests.the_time_a_level_covers_is_found_in_64_bits(home)
    -- 49711 days are a little more than 2^32 seconds: in 32 bits they would seem to last less than a
    -- month, and all be shown.
    okusim.statistics(home.socket.id, require("okusim.statistics").file {
        [21] = energy_levels(ANY_LEVEL, ANY_LEVEL, { interval = 86400, capacity = 49711, values = { 990 } }) })
    local month = statistics_of(home.socket).energies[3]
    lu.assertEquals({ month.period, #month.values, month.values[1] }, { "month", 31, 10 })
end

function tests.the_age_of_a_level_is_found_in_32_bits(home)
    -- The stamp plus the 1800 s that a day level stays current wraps past 2^32 to a time before now. The stamps
    -- are written as the words of negative numbers, which a float holds to the second.
    for stamp, state in pairs { [-1700] = "outdated", [-1900] = "valid" } do
        local day = { interval = 900, capacity = 96, values = { 215 }, time = stamp }
        okusim.statistics(home.display.id, require("okusim.statistics").file { [23] = { day, day } })
        local shown = t.ok(oku.get_overviewUnit { UID = home.display.uid }).statistics
        lu.assertEquals(shown.temperatures[1].statisticsState, state)
    end
end

function tests.an_error_report_that_reads_another_meter_leaves_the_read_its_file(home)
    okusim.statistics(home.socket.id, t.long_energy_file(5000))
    okusim.statistics(home.grouped_socket.id, require("okusim.statistics").file {
        [20] = { { interval = 60, capacity = 60, values = { 7, 8 } } } })
    local written = t.in_child("statistics_reentry_client.lua", "error_append", home.socket.uid,
        home.grouped_socket.uid)
    lu.assertStrMatches(written, "ok [1-9]%d*")
end

return tests
