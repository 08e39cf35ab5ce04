-- A meter reader that has seen its meter replaced, and the histories of the sensors and meters.
--
-- The histories end at the last quarter of an hour, which every level's time stamp gives, and follow the local
-- clock and calendar up to then: a day's load and temperature curve, weekdays and weekends, a year's seasons. So a
-- chart that labels the values from the stamp shows the evening's peak at 19:00. Every number is a small integer
-- and every step an integer one, so that each host, floats of 24 bits included, gives the same values.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local okusim = require "okusim"
local statistics = require "okusim.statistics"

local MINUTE, HOUR, DAY, MONTH = 60, 3600, 86400, 2678400
local QUARTER_MINUTES = 15

-- Hourly points of a day, from 0:00 to 24:00 (25 values), read at `minute` of the day with integer steps between.
local function at(points, minute)
    local hour, into = math.floor(minute / 60), minute % 60
    local from = points[hour + 1]
    if into == 0 then
        return from
    end
    return from + math.floor((points[hour + 2] - from) * into / 60)
end

-- Tenths of a degree, cool before dawn, warm in the afternoon.
local TEMPERATURE = {
    212, 209, 206, 203, 200, 198, 197, 199, 203, 207, 210, 213,
    216, 219, 222, 224, 225, 224, 222, 220, 219, 218, 217, 216, 215,
}
-- Percent, damp when it is cool.
local HUMIDITY = { 46, 47, 48, 49, 50, 51, 51, 50, 48, 46, 44, 42, 41, 40, 39, 38, 38, 39, 40, 41, 42, 43, 44, 44, 45 }
-- Lux on the stairs: daylight, then the lamp from 19:00.
local LIGHT = {
    0, 0, 0, 0, 0, 0, 10, 60, 180, 320, 450, 540, 600, 610, 560, 470, 340, 200, 80, 320, 320, 320, 320, 320, 320,
}
-- Watt-hours in a quarter of an hour: a night's standby, breakfast, lunch and the evening's peak.
local LOAD = { 3, 3, 3, 3, 3, 4, 9, 18, 14, 7, 5, 7, 12, 8, 5, 5, 6, 10, 16, 20, 15, 10, 6, 4, 3 }
-- On a Saturday and a Sunday lunch is cooked at home: 5 Wh more in each quarter from 11:00 to 15:00, and never as
-- much as the evening's peak.
local WEEKEND_LUNCH, LUNCH_FROM, LUNCH_TO = 5, 11 * 60, 15 * 60
-- Each month, from January, uses this percentage of an average month: more light and warmth in winter.
local SEASON = { 130, 120, 105, 95, 85, 80, 80, 82, 90, 102, 115, 128 }

-- Minutes by which the local clock of a date of os.date("*t") is ahead of that of its os.date("!*t").
local function clock_offset(here, utc)
    local days = here.yday - utc.yday
    if days > 1 then -- the local date is still in the year before
        days = -1
    elseif days < -1 then
        days = 1
    end
    return days * 1440 + (here.hour - utc.hour) * 60 + here.min - utc.min
end

-- Watt-hours in the quarter of an hour from `minute` of a day.
local function load_from(minute, weekend)
    local lunch = weekend and minute >= LUNCH_FROM and minute < LUNCH_TO
    return at(LOAD, minute) + (lunch and WEEKEND_LUNCH or 0)
end

-- A day of an average week: five weekdays and a weekend.
local AVERAGE_DAY = (function()
    local week = 0
    for minute = 0, 1440 - QUARTER_MINUTES, QUARTER_MINUTES do
        week = week + 5 * load_from(minute, false) + 2 * load_from(minute, true)
    end
    return math.floor(week / 7)
end)()

-- The end of the histories: the last quarter of an hour, as a time stamp (`stamp`, its four bytes; `time`, a number
-- that a host of float numbers holds to 128 s), its minute of the local day (from 0), its weekday (0 Sunday) and
-- the local clock's offset. The two clocks are read within one second.
local function history_end()
    local utc, here
    repeat
        utc, here = os.date("!*t"), os.date("*t")
    until utc.sec == here.sec
    local into_quarter = utc.min % QUARTER_MINUTES
    local back = into_quarter * MINUTE + utc.sec
    return {
        stamp = okusim.now_word(-back, utc),
        time = okusim.now(utc) - back,
        minute = here.hour * 60 + here.min - into_quarter,
        weekday = here.wday - 1,
        offset = clock_offset(here, utc),
    }
end

local READING = fixtures.METER_READING -- the meters' reading now, in watt-hours

-- The histories of one end: levels, and what each slot of them holds.
local function histories(ending)
    local history = { stamp = ending.stamp }

    -- Minutes of the last day count on the local clock of the end. Where that clock was put forward or back (summer
    -- time) since a slot, the slot's time of day is on the clock of its own time: a minute of the last day as the
    -- clock showed it then. The clock changes on quarter hours, so each quarter is judged at its middle, which a
    -- host of float numbers still tells from its ends.
    local offsets = {}
    local function on_own_clock(minute)
        local quarter_end = math.ceil(minute / QUARTER_MINUTES) * QUARTER_MINUTES
        local offset = offsets[quarter_end]
        if not offset then
            local middle = ending.time - ((ending.minute - quarter_end) * 2 + QUARTER_MINUTES) * MINUTE / 2
            offset = clock_offset(os.date("*t", middle), os.date("!*t", middle))
            offsets[quarter_end] = offset
        end
        return minute + offset - ending.offset
    end

    -- A level of `capacity` slots of `interval` seconds up to the end; `value(minute, back)` gives the slot that ends
    -- at that minute of the last day (below 0: of the days before), `back` minutes before the end. `stored` slots,
    -- all by default, have a value.
    function history.level(interval, capacity, width, value, stored)
        local values, step = {}, interval / MINUTE
        for n = 1, stored or capacity do
            local back = (n - 1) * step
            values[n] = value(on_own_clock(ending.minute - back), back)
        end
        return { interval = interval, capacity = capacity, width = width, values = values, time = history.stamp }
    end

    -- Whether the day that holds `minute` of the last day is a Saturday or a Sunday.
    local function is_weekend(minute)
        local weekday = (ending.weekday + math.floor(minute / 1440)) % 7
        return weekday == 0 or weekday == 6
    end

    -- Watt-hours in the quarter that ends at `minute` of the last day.
    local function quarter(minute)
        local from = on_own_clock(minute) - QUARTER_MINUTES
        return load_from(from % 1440, is_weekend(from))
    end

    -- Watt-hours used in the `minutes` up to `minute` of the last day.
    local function used_until(minute, minutes)
        local total = 0
        for ends = minute - minutes + QUARTER_MINUTES, minute, QUARTER_MINUTES do
            total = total + quarter(ends)
        end
        return total
    end


    -- Watt-hours used in slot n of a level of quarters or more, from the newest; a month's by the season of the
    -- month in which it ends.
    function history.used(interval, n)
        if interval == MONTH then
            local month = os.date("*t", ending.time - (n - 1) * MONTH).month
            return math.floor(AVERAGE_DAY * 30 * SEASON[month] / 100)
        end
        local minutes = interval / MINUTE
        return used_until(ending.minute - (n - 1) * minutes, minutes)
    end

    return history
end

-- A quantity of a day: the same curve every day, a slot that ends at midnight its 24:00 point.
local function daily(points)
    return function(minute)
        return at(points, (minute - 1) % 1440 + 1)
    end
end

-- Meter readings, from the newest. Level 0 starts with the reading now; in the short levels the standby load counts
-- 1 Wh in 5 minutes. In a level of quarters or more, each slot's reading is the newer one less what its slot used,
-- so that the consumption shown for a slot is what it used.
local function counter(history, interval, capacity, stored)
    local values, reading = {}, READING
    for n = 1, stored or capacity do
        if interval >= 900 then
            reading = reading - history.used(interval, n)
            values[n] = reading
        else
            values[n] = READING - math.floor((n - 1) * interval / 300) - (interval == 300 and 1 or 0)
        end
    end
    return { interval = interval, capacity = capacity, values = values, time = history.stamp }
end

-- A sensor's two levels: the last hour in 5 minutes, the last day in quarters. The sensors were fitted 20 hours
-- ago, so the day holds 80 values, and the last of them end the file.
local function sensor(history, points, width)
    local curve = daily(points)
    return { history.level(300, 12, width, curve), history.level(900, 96, width, curve, 80) }
end

-- The last hour of power in hundredths of a watt, by minute: a standby load of 12.5 W whose thermostat warms it for
-- a few minutes in every twenty. Mains voltage in millivolts wanders by 0.3 V about 230.1 V.
local WARMING = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 160, 310, 260, 120, 30 }
local function power(_, back)
    return 1250 + WARMING[back % 20 + 1]
end
local function voltage(_, back)
    local phase = back % 20
    return 230100 + (phase < 10 and phase or 20 - phase) * 60 - 300
end

local function build_files(ending)
    local history = histories(ending)
    local temperature = sensor(history, TEMPERATURE, 4)
    return {
        meter = statistics.file {
            [statistics.VOLTAGE] = { history.level(60, 60, 4, voltage) },
            [statistics.POWER] = { history.level(60, 60, 4, power) },
            [statistics.ENERGY] = {
                counter(history, 60, 10), counter(history, 300, 12), counter(history, 900, 96),
                counter(history, 6 * HOUR, 28), counter(history, DAY, 62),
                counter(history, MONTH, 70000, 24), -- more slots than a 16-bit count reaches
            },
            [statistics.TEMPERATURE] = temperature,
        },
        climate = statistics.file {
            [statistics.TEMPERATURE] = temperature, [statistics.HUMIDITY] = sensor(history, HUMIDITY, 1),
        },
        light = statistics.file { [statistics.ILLUMINANCE] = sensor(history, LIGHT, 4) },
    }
end

local files, built_for -- tests ask for the sample home thousands of times, within a quarter of an hour

return function(home)
    home.meter_reader = fixtures.smartmeter(780, "Heat pump", { product_code = 0x6000E })
    okusim.set("smartmeter", {
        id = home.meter_reader.unit.id,
        changes = bytes.u32(fixtures.SEEN - 100 * DAY) .. bytes.u32(731000) .. bytes.u32(43200),
    })

    local ending = history_end()
    if ending.stamp ~= built_for then
        files, built_for = build_files(ending), ending.stamp
    end
    for _, unit in ipairs { home.socket, home.offline_socket, home.smartmeter.unit, home.meter_reader.unit } do
        okusim.statistics(unit.id, files.meter)
    end
    for _, unit in ipairs { home.thermostat, home.repeater, home.display } do
        okusim.statistics(unit.id, files.climate)
    end
    okusim.statistics(home.motion_sensor.units[2].id, files.light)
end
