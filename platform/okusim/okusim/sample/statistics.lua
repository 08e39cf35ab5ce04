-- A meter reader that has seen its meter replaced, and the histories of the sensors and meters.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local okusim = require "okusim"
local statistics = require "okusim.statistics"

local HOUR, DAY, MONTH = 3600, 86400, 2678400

local function wave(interval, capacity, width, middle, swing, stored)
    local values = {}
    for n = 1, stored or capacity do
        values[n] = middle + math.floor(swing * math.sin(2 * math.pi * n / capacity))
    end
    return { interval = interval, capacity = capacity, width = width, values = values }
end

-- The second level is the one of the last day. The sensors were fitted 20 hours ago, so it holds 80
-- values, and the last of them end the file.
local function sensor(width, middle, swing)
    return { wave(300, 12, width, middle, 1), wave(900, 96, width, middle, swing, 80) }
end

-- A steady 48 Wh a day, 1 Wh every 1800 s. The whole steps of an interval apart from its rest, so that no product
-- needs more digits than a float has. Of a long level only the first `stored` slots are written.
local function counter(interval, capacity, stored)
    local WH_SECONDS = DAY / 48
    local values, steps, rest = {}, math.floor(interval / WH_SECONDS), interval % WH_SECONDS
    for n = 1, stored or capacity do
        values[n] = 48000 - n * steps - math.floor(n * rest / WH_SECONDS)
    end
    return { interval = interval, capacity = capacity, values = values }
end

local function build_files()
    local temperature = sensor(4, 215, 20)
    return {
        meter = statistics.file {
            [statistics.VOLTAGE] = { wave(60, 60, 4, 230100, 900) },
            [statistics.POWER] = { wave(60, 60, 4, 1250, 300) },
            [statistics.ENERGY] = {
                counter(60, 10), counter(300, 12), counter(900, 96), counter(6 * HOUR, 28), counter(DAY, 62),
                counter(MONTH, 70000, 24), -- more slots than a 16-bit count reaches
            },
            [statistics.TEMPERATURE] = temperature,
        },
        climate = statistics.file { [statistics.TEMPERATURE] = temperature, [statistics.HUMIDITY] = sensor(1, 45, 8) },
        light = statistics.file { [statistics.ILLUMINANCE] = sensor(4, 320, 300) },
    }
end

local files, built_at -- tests ask for the sample home thousands of times

return function(home)
    home.meter_reader = fixtures.smartmeter(780, "Heat pump", { product_code = 0x6000E })
    okusim.set("smartmeter", {
        id = home.meter_reader.unit.id,
        changes = bytes.u32(fixtures.SEEN - 100 * DAY) .. bytes.u32(731000) .. bytes.u32(43200),
    })

    if not files or math.abs(okusim.now() - built_at) > 60 then
        files, built_at = build_files(), okusim.now()
    end
    for _, unit in ipairs { home.socket, home.offline_socket, home.smartmeter.unit, home.meter_reader.unit } do
        okusim.statistics(unit.id, files.meter)
    end
    for _, unit in ipairs { home.thermostat, home.repeater, home.display } do
        okusim.statistics(unit.id, files.climate)
    end
    okusim.statistics(home.motion_sensor.units[2].id, files.light)
end
