-- A meter reader that has seen its meter replaced, and the histories of the sensors and meters.
--
-- The histories end at midnight at the end of a Sunday, and each level's slots, from the oldest, follow the clock
-- up to then: a day's load and temperature curve, a week of weekdays and a weekend, a year's seasons. Every
-- number is a small integer and every step an integer one, so that each host, floats of 24 bits included, gives
-- the same values.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local okusim = require "okusim"
local statistics = require "okusim.statistics"

local MINUTE, HOUR, DAY, MONTH = 60, 3600, 86400, 2678400

-- Hourly points of a day, from 0:00 to 24:00 (25 values), read at `minute` of the day with integer steps between.
local function at(points, minute)
    local hour, into = math.floor(minute / 60), minute % 60
    local from = points[hour + 1]
    if into == 0 then
        return from
    end
    return from + math.floor((points[hour + 2] - from) * into / 60)
end

-- Tenths of a degree, cool before dawn, warm in the afternoon; 21.5 °C at midnight, as the sensors show now.
local TEMPERATURE = {
    212, 209, 206, 203, 200, 198, 197, 199, 203, 207, 210, 213,
    216, 219, 222, 224, 225, 224, 222, 220, 219, 218, 217, 216, 215,
}
-- Percent, damp when it is cool; 45 % at midnight.
local HUMIDITY = { 46, 47, 48, 49, 50, 51, 51, 50, 48, 46, 44, 42, 41, 40, 39, 38, 38, 39, 40, 41, 42, 43, 44, 44, 45 }
-- Lux on the stairs: daylight, then the lamp from 19:00, on at midnight with the 320 lx that the sensor shows now.
local LIGHT = {
    0, 0, 0, 0, 0, 0, 10, 60, 180, 320, 450, 540, 600, 610, 560, 470, 340, 200, 80, 320, 320, 320, 320, 320, 320,
}
-- Watt-hours in a quarter of an hour: a night's standby, breakfast, lunch and the evening's peak.
local LOAD = { 3, 3, 3, 3, 3, 4, 9, 18, 14, 7, 5, 7, 12, 8, 5, 5, 6, 10, 16, 20, 15, 10, 6, 4, 3 }
-- A weekend day uses 5/4 of what a weekday does; each month, from January, uses this percentage of an average
-- month: more light and warmth in winter.
local WEEKEND_QUARTERS = 5
local SEASON = { 130, 120, 105, 95, 85, 80, 80, 82, 90, 102, 115, 128 }

local READING = fixtures.METER_READING -- the meters' reading now, in watt-hours

-- A level of `capacity` slots of `interval` seconds up to midnight; `value(minute)` gives the slot that ends at that
-- minute of the day (minutes before 0:00 are of the days before). `stored` slots, all by default, have a value.
local function level(interval, capacity, width, value, stored)
    local values, step = {}, interval / MINUTE
    for n = 1, stored or capacity do
        values[n] = value(1440 - (n - 1) * step)
    end
    return { interval = interval, capacity = capacity, width = width, values = values }
end

-- A quantity of a day: the same curve every day, each day's 24:00 its last point.
local function daily(points)
    return function(minute)
        return at(points, (minute - 1) % 1440 + 1)
    end
end

-- Weekdays count from 0, the Sunday that ends at midnight; Saturday is 1.
local function is_weekend(days_back)
    return days_back % 7 <= 1
end

-- Watt-hours in the quarter that ends at `minute`, `days_back` days before the last.
local function quarter(minute, days_back)
    local used = at(LOAD, minute - 15)
    return is_weekend(days_back) and math.floor(used * WEEKEND_QUARTERS / 4) or used
end

local function day_total(days_back)
    local total = 0
    for minute = 15, 1440, 15 do
        total = total + quarter(minute, days_back)
    end
    return total
end

-- A day of an average week.
local function average_day()
    local total = 0
    for days_back = 0, 6 do
        total = total + day_total(days_back)
    end
    return math.floor(total / 7)
end

-- Watt-hours used in slot n of a level of quarters or more, from the newest.
local function used(interval, n)
    if interval == MONTH then -- the months back from December
        return math.floor(average_day() * 30 * SEASON[12 - (n - 1) % 12] / 100)
    elseif interval == DAY then
        return day_total(n - 1)
    end
    local minutes, total = interval / MINUTE, 0
    local ends = 1440 * 7 - (n - 1) * minutes -- minutes into the week, up to Sunday's end
    for minute = ends - minutes + 15, ends, 15 do
        total = total + quarter((minute - 1) % 1440 + 1, 6 - math.floor((minute - 1) / 1440))
    end
    return total
end

-- Meter readings, from the newest. Level 0 starts with the reading now; in the short levels the standby load counts
-- 1 Wh in 5 minutes. In a level of quarters or more, each slot's reading is the newer one less what its slot used,
-- so that the consumption shown for a slot is what it used.
local function counter(interval, capacity, stored)
    local values, reading = {}, READING
    for n = 1, stored or capacity do
        if interval >= 900 then
            reading = reading - used(interval, n)
            values[n] = reading
        else
            values[n] = READING - math.floor((n - 1) * interval / 300) - (interval == 300 and 1 or 0)
        end
    end
    return { interval = interval, capacity = capacity, values = values }
end

-- A sensor's two levels: the last hour in 5 minutes, the last day in quarters. The sensors were fitted 20 hours
-- ago, so the day holds 80 values, and the last of them end the file.
local function sensor(points, width)
    local curve = daily(points)
    return { level(300, 12, width, curve), level(900, 96, width, curve, 80) }
end

-- The last hour of power in hundredths of a watt, by minute: a standby load of 12.5 W whose thermostat warms it for
-- a few minutes in every twenty. Mains voltage in millivolts wanders by 0.3 V about 230.1 V.
local WARMING = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 160, 310, 260, 120, 30 }
local function power(minute)
    return 1250 + WARMING[(1440 - minute) % 20 + 1]
end
local function voltage(minute)
    local phase = (1440 - minute) % 20
    return 230100 + (phase < 10 and phase or 20 - phase) * 60 - 300
end

local function build_files()
    local temperature = sensor(TEMPERATURE, 4)
    return {
        meter = statistics.file {
            [statistics.VOLTAGE] = { level(60, 60, 4, voltage) },
            [statistics.POWER] = { level(60, 60, 4, power) },
            [statistics.ENERGY] = {
                counter(60, 10), counter(300, 12), counter(900, 96), counter(6 * HOUR, 28), counter(DAY, 62),
                counter(MONTH, 70000, 24), -- more slots than a 16-bit count reaches
            },
            [statistics.TEMPERATURE] = temperature,
        },
        climate = statistics.file {
            [statistics.TEMPERATURE] = temperature, [statistics.HUMIDITY] = sensor(HUMIDITY, 1),
        },
        light = statistics.file { [statistics.ILLUMINANCE] = sensor(LIGHT, 4) },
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
