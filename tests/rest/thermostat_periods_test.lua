local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local th = require "thermostat_support"
local u32 = require("okusim.bytes").u32

local celsius, get, put, period = th.celsius, th.get, th.put, th.period
local DAY = 1440
local tests = {}

local function sent_periods(unit, given)
    local data = u32(5)
    for index = 0, 4 do
        data = data .. (given[index] or th.unset_period(index))
    end
    t.sent(t.command(unit.id, 62, { [0] = data }))
end

local function span(from, to)
    return { startTime = from, endTime = to, deleteAfterEndActive = false }
end

local function holidays(...)
    return { holidayPeriods = { temperature = celsius(15), periods = { ... } } }
end

function tests.periods_read_back_in_any_zone(home)
    local unit, summer = home.thermostat, { enabled = true, startTime = 121 * DAY, endTime = 274 * DAY }
    okusim.setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3")
    local request = holidays(span(84960, 86400), span(200 * DAY + 60, 526980))
    request.summerPeriod = summer
    t.ok(put(unit, request))
    local entries = {
        [0] = period(0, 0, 1, 5, 128, 23, 1, 10, 128, 253),
        period(1, 0, 29, 2, 128, 0, 1, 3, 128, 30),
        period(2, 1, 19, 7, 128, 23, 31, 12, 128, 30),
    }
    sent_periods(unit, entries)
    t.has(get(unit), request)
    okusim.clock(th.NOW + 60 * 86400)
    t.has(get(unit), { isSummertimeActive = true, isHolidayActive = false })

    t.ok(put(unit, { summerPeriod = { enabled = false } }))
    entries[0] = nil
    sent_periods(unit, entries)
    t.ok(put(unit, { holidayPeriods = { temperature = { mode = "off" } } }))
    t.has(get(unit).holidayPeriods, { temperature = { mode = "off" }, periods = request.holidayPeriods.periods })
    t.ok(put(unit, { holidayPeriods = { periods = {} } }))
    t.has(get(unit), {
        summerPeriod = { enabled = false }, holidayPeriods = { temperature = { mode = "unknown" }, periods = t.EMPTY },
    })
end

function tests.stored_holidays_survive_a_new_summer_period(home)
    local unit = home.thermostat
    th.store_period(unit, 2, 8, 1, 3, 25, 24, 31, 12, 25, 34) -- and the first is unused
    th.store_period(unit, 3, 8, 1, 3, 27, 9, 2, 3, 27, 36) -- the same days of another year
    lu.assertEquals(get(unit).holidayPeriods.periods[1], span(86400 + 480, 366 * DAY))
    t.ok(put(unit, { summerPeriod = { enabled = false } }))
    sent_periods(unit, { [2] = period(2, 8, 1, 3, 25, 0, 1, 1, 26, 34), [3] = period(3, 8, 1, 3, 27, 9, 2, 3, 27, 36) })
end

function tests.holidays_may_not_overlap(home)
    local christmas, far = span(358 * DAY, 3 * DAY), { span(100 * DAY, 101 * DAY), span(200 * DAY, 201 * DAY) }
    for _, case in ipairs {
        { span(60, 120), span(120, 180), true },
        { span(180, 240), span(60, 120), false },
        { christmas, span(DAY, 2 * DAY), true },
        { span(4 * DAY, 5 * DAY), christmas, false },
        { christmas, span(365 * DAY, 0), true },
    } do
        local response = put(home.thermostat, holidays(case[1], far[1], far[2], case[2]))
        if case[3] then
            t.refused(response, { 2007, "holidayPeriods", "'holidayPeriod #1' and 'holidayPeriod #4' are overlapping" })
        else
            t.ok(response)
            lu.assertEquals(#okusim.sent(), 1)
        end
    end

    -- 1 March of a common year is not 29 February.
    local unit = home.new_thermostat
    th.store_period(unit, 1, 0, 1, 3, 27, 5, 1, 3, 27, 30)
    th.store_period(unit, 2, 0, 29, 2, 128, 5, 29, 2, 128, 30)
    t.ok(put(unit, { holidayPeriods = {} }))
end

function tests.bad_periods_are_refused(home)
    local function summer(from, to) return { summerPeriod = { enabled = true, startTime = from, endTime = to } } end
    local function temperature(value) return { holidayPeriods = { temperature = value } } end
    for _, case in ipairs {
        { { summerPeriod = {} }, { 1009, "enabled", "enabled not present" } },
        { summer(525601), { 1002, "startTime", "summerPeriod.startTime must not be bigger than 525600 minutes" } },
        { summer(1441), { 1000, "startTime", "summerPeriod.startTime must be divisable by 1440 (minutes in a day)" } },
        { summer(0, 1), { 1000, "endTime", "summerPeriod.endTime must be dividable by 1440 (minutes in a day)" } },
        { summer(0),
            { 1009, "summerPeriod", "when enabling summerPeriod, please provide both startTime and endTime" } },
        { temperature(celsius(29)), { 1002, "celsius", "temperature has to be in the range of 8.0°C .. 28.0°C" } },
        { temperature { mode = "x" }, { 1000, "mode", "'x' is not a valid holidayPeriods.temperature.mode" } },
        { temperature(), {
            1009, "holidayPeriods->temperature", "please provide a valid temperature for holidayPeriods" } },
        { temperature { mode = "on" }, { 3004, "temperature",
            "holidayPeriods.temperature can only be set if at least one holiday period is configured" } },
        { holidays({}, {}, {}, {}, {}), { 2002, "periods", "too many holiday periods provided" } },
        { holidays(1, {}), { 2004, "periods", "holidayPeriods.periods item is not a valid object" } },
        { holidays(span(61, 0), span(0), span(0, -60)),
            { 1000, "startTime", "holidayPeriods.startTime must be dividable by 60 (minutes in a hour)" },
            { 1009, "endTime", "endTime not present" },
            { 1002, "endTime", "holidayPeriods.endTime must not be bigger than 526980 minutes" } },
    } do
        t.refused(put(home.thermostat, case[1]), unpack(case, 2))
    end
    okusim.fail("send", 1)
    t.refused(put(home.thermostat, holidays()), { 4000, nil, "send summerPeriod/holidayPeriods payload failed" })
end

return th.at_fixed_time(tests)
