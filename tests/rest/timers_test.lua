local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local s = require "rest.timer_support"
local t = require "support"
local timers = require "okusim.timers"

local put, get, timer_command, countdown_command = s.put, s.get, s.timer_command, s.countdown_command
local u32 = bytes.u32
local AQUARIUM_DAILY = { { 480, 1, 0, 1 }, { 1260, 0, 0, 0 } }
-- The first and last times that a timer takes, and a minute after the first, as the host holds them.
local FIRST, LAST, MINUTE_AFTER_FIRST = t.at_least "1451602800", t.at_most "2147468400", t.at_least "1451602860"

-- The minute of a time in the entries of a timer, counted from 2010. Divided in integers: a float quotient of a
-- time of this century is held only to a few minutes.
local function entry_minute(time)
    local seconds = time - 1262304000
    return (seconds - seconds % 60) / 60
end

local tests = {}

local function weekly(key, on, off, ...)
    local list = {}
    for i, time in ipairs { ... } do
        list[i] = { time = time, [key] = ({ off, on })[i % 2 + 1] }
    end
    return list
end
local function switching(...) return weekly("onOff", true, false, ...) end
local function heating(...) return weekly("temperaturePreset", "comfort", "reduced", ...) end
local function times(count, step)
    local list = {}
    for i = 1, count do
        list[i] = (i - 1) * step
    end
    return unpack(list)
end

function tests.every_mode_is_set_read_disabled_and_enabled_again(home)
    local switches = { home.socket, home.lamp.unit }
    local blinds = { home.blind.unit, home.blind_group }
    local both = { home.socket, home.lamp.unit, home.blind.unit, home.blind_group }
    local week = { { 1439, 1, 1, 1 }, { 1440, 0, 1, 0 } }
    for _, case in ipairs {
        { both, "daily", 0, { turnOn = { time = 1439 }, turnOff = { time = 0 } },
          { { 1439, 1, 0, 1 }, { 0, 0, 0, 0 } } },
        { both, "daily", 0, { turnOff = { time = 0 } }, { { 0, 0, 0, 0 } } },
        { both, "once", 4, { mode = "turnOn", timestamp = FIRST, switchDuration = { mode = "permanent" } },
          { { entry_minute(FIRST), 1, 4, 0 } } },
        { both, "once", 4,
          { mode = "turnOff", timestamp = LAST, switchDuration = { mode = "toggleBack", toggleBackTime = 1440 } },
          { { entry_minute(LAST), 0, 4, 1 }, { entry_minute(LAST) + 1440, 1, 4, 0 } } },
        { switches, "random", 2,
          { maxTurnOnOffDuration = 30, startDate = FIRST, endDate = MINUTE_AFTER_FIRST, startTimePerDay = 0,
            endTimePerDay = 1439 },
          { { 1, 0, 6, 1 }, { 30, 1, 6, 1 }, { entry_minute(FIRST), 2, 4, 1 },
            { entry_minute(MINUTE_AFTER_FIRST), 3, 4, 1 }, { 0, 4, 0, 1 },
            { 1439, 5, 0, 2 } } },
        { switches, "rhythmic", 3, { onTime = 1, offTime = 720 }, { { 1, 0, 5, 1 }, { 720, 1, 5, 2 } } },
        { switches, "weekly", 1, switching(10079, 0), week },
        { blinds, "weekly", 1, weekly("blind", "moveDown", "moveUp", 10079, 0), week },
        { { home.thermostat, home.heating_group }, "weekly", 1, heating(8640, 15),
          { { 0, 1, 1, 1 }, { 1455, 0, 1, 0 } }, 55 },
        { { home.thermostat }, "weekly", 1, heating(0), { { 1440, 1, 1, 0 } }, 55 },
    } do
        local units, name, mode, object, entries, code = unpack(case)
        for _, unit in ipairs(units) do
            okusim.sample()
            local function step(request, state, ends_countdown)
                t.ok(put(unit, request))
                local command = timer_command(unit, mode, state, entries, code)
                t.sent(unpack(ends_countdown and not code and { countdown_command(unit), command } or { command }))
                t.has(get(unit), { timerMode = request.timerMode, [name] = object })
            end
            step({ timerMode = name, [name] = object }, 1, true)
            step({ timerMode = "disabled" }, 0, true)
            step({ timerMode = name }, 1, false)
        end
    end
end

function tests.shows_the_modes_of_each_kind_of_unit(home)
    local function keys(unit)
        local list = {}
        for key in pairs(get(unit)) do
            list[#list + 1] = key
        end
        table.sort(list)
        return table.concat(list, " ")
    end
    lu.assertEquals(keys(home.thermostat), "timerMode weekly")
    lu.assertEquals(keys(home.blind.unit), "astronomic calendar daily once timerMode weekly")
    lu.assertEquals(keys(home.lamp.unit),
        "astronomic calendar countdown daily once random rhythmic sunSimulationMode timerMode weekly")
    lu.assertEquals(keys(home.light_group),
        "astronomic calendar countdown daily groupTemperatureWeekly once random rhythmic timerMode weekly")
    lu.assertNil(get(home.repeater))
    t.refused(put(home.repeater, { timerMode = "daily" }), { 1000, "timer", "no valid unit for timer action" })

    okusim.remove("simpleonoff", { id = home.socket.id })
    lu.assertEquals(get(home.socket), { timerMode = "disabled" })
    t.refused(put(home.socket, { timerMode = "daily" }), { 2004, "timer", "no valid unit for put timer" })
end

function tests.a_new_mode_disables_the_lowest_active_one_and_others_are_only_stored(home)
    local socket = home.timed_socket
    timers.slot("simpleonoff", socket.id, 3, 3, 1)
    lu.assertEquals(get(socket).timerMode, "daily")
    t.ok(put(socket, { timerMode = "weeklyPlan", weekly = switching(60, 0), once = {
        mode = "turnOn", timestamp = 1451602859,
    } }))
    t.sent(countdown_command(socket), timer_command(socket, 0, 0, AQUARIUM_DAILY),
        timer_command(socket, 1, 1, { { 1440, 0, 1, 1 }, { 1500, 1, 1, 0 } }),
        timer_command(socket, 4, 2, { { 3154980, 1, 4, 0 } }))
    lu.assertEquals(get(socket).timerMode, "weekly")

    t.ok(put(socket, { timerMode = "rhythmic", daily = {} }))
    t.sent(timer_command(socket, 0, 2, {}), timer_command(socket, 3, 1, { { 15, 0, 5, 1 }, { 45, 1, 5, 2 } }))
    t.has(get(socket), { timerMode = "rhythmic", daily = {} })
end

function tests.countdown_is_checked_before_the_running_timer_is_disabled(home)
    local socket = home.timed_socket
    t.refused(put(socket, { timerMode = "countdown", countdown = { mode = "turnOn", time = 60001 } }),
        { 1002, "time", "timer.countdown.time out of range (1 .. 60000)" })
    t.ok(put(socket, { timerMode = "countdown", countdown = { mode = "turnOn", time = 60000 } }))
    t.sent(timer_command(socket, 0, 0, AQUARIUM_DAILY), countdown_command(socket, 3600000, 1))
    t.has(get(socket), { timerMode = "countdown", countdown = { mode = "turnOn", time = 60000 } })
    t.ok(put(socket, { timerMode = "disabled" }))
    t.has(get(socket), { timerMode = "disabled", countdown = {} })
end

function tests.calendar(home)
    local blind, name = home.blind.unit, ("x"):rep(63)
    local naming = t.command(blind.id, 11, { [0] = u32(blind.id) .. name })
    t.ok(put(blind, { timerMode = "calendar", calendar = { name = name .. "too long" } }))
    t.sent(naming, countdown_command(blind), timer_command(blind, 7, 1, {}))
    t.has(get(blind), { timerMode = "calendar", calendar = { name = name } })
    t.ok(put(blind, { timerMode = "disabled", calendar = { name = name } }))
    t.sent(naming, countdown_command(blind), timer_command(blind, 7, 0, {}))
    t.ok(put(blind, { timerMode = "calendar" }))
    lu.assertEquals(get(blind).timerMode, "calendar")

    okusim.remove("smarthome_defaults")
    t.refused(put(blind, { timerMode = "calendar" }),
        { 4000, "calendar{}", "no smarthome globals for calendar available" })
end

-- An entry of the calendar table names a unit by the whole 20 bytes of its UID: one with bytes after the UID's end
-- names none.
function tests.a_calendar_entry_names_its_unit_by_all_20_bytes(home)
    local socket = home.socket
    for uid, name in pairs { [socket.uid] = "Holidays", [socket.uid .. "\0junk"] = "" } do
        okusim.set("smarthome_defaults", { [8] = bytes.padded(uid, 20) .. bytes.padded("Holidays", 64) })
        t.has(get(socket), { calendar = { name = name } })
        local enabled = put(socket, { timerMode = "calendar" })
        if name == "" then
            t.refused(enabled, { 1009, "calendar{}", "no valid calendar name set for chosen timerMode" })
        else
            t.ok(enabled)
            t.sent(timer_command(socket, 7, 1, {}))
        end
    end
end

function tests.sun_simulation(home)
    local lamp = home.lamp.unit
    for name, on in pairs { sunrise = { 0, 1 }, sunset = { 1, 0 }, both = { 1, 1 }, disabled = { 0, 0 } } do
        t.ok(put(lamp, { sunSimulationMode = name }))
        t.sent(t.command(lamp.id, 73, { [4] = u32(on[1]) }), t.command(lamp.id, 73, { [0] = u32(1) .. u32(on[2]) }))
        lu.assertEquals(get(lamp).sunSimulationMode, name)
    end
    t.refused(put(lamp, { sunSimulationMode = "sunriseOnce" }),
        { 1000, "sunSimulationMode", "'sunriseOnce' is not a valid timer.sunSimulationMode" })
    t.refused(put(home.socket, { sunSimulationMode = "both" }), { 1009, "timerMode", "timerMode not present" })

    local bare = fixtures.device(170, "Bare lamp", { functions = fixtures.functions.light + fixtures.functions.on_off })
    t.errors(oku.get_overviewUnit { UID = bare.uid },
        { 4000, "sunSimulation", "no valid unit config found for sunSimulation" })
end

function tests.refuses_bad_modes_and_objects(home)
    local socket, blind, thermostat = home.socket, home.blind.unit, home.thermostat
    local function unset(name, field)
        return { 1009, field or name .. "{}", ("no valid %s timer config set for chosen timerMode"):format(name) }
    end
    local random_range = { 1002, "startTimePerDay/endTimePerDay", "timer.random value out of range (0 .. 1439)" }
    local rhythmic_range = { 1002, "onTime/offTime", "timer.rhythmic.time out of range (1 .. 720)" }
    for _, case in ipairs {
        { socket, "dailyPlan", false, { 1000, "timerMode", "'dailyPlan' is not a valid timerMode" } },
        { socket, "groupTemperatureWeekly", false,
          { 1000, "timerMode", "'groupTemperatureWeekly' is not a valid timerMode" } },
        { thermostat, "daily", false,
          { 1000, "timerMode", "provided timerMode for thermostat is invalid (only weekly or disabled are allowed)" } },
        { blind, "random", false, { 1000, "timerMode", "provided timerMode for blind is invalid (only astronomic, "
            .. "calendar, daily, once, weekly or disabled are allowed)" } },
        { socket, "daily", false, unset "daily" },
        { socket, "once", false, unset "once" },
        { socket, "random", false, unset "random" },
        { socket, "rhythmic", false, unset "rhythmic" },
        { socket, "astronomic", false, unset "astronomic" },
        { thermostat, "weekly", false, unset("thermostat weekly", "weekly[]") },
        { socket, "weekly", false, { 1009, "weekly[]", "no valid timer config set for chosen timerMode" } },
        { socket, "calendar", false, { 1009, "calendar{}", "no valid calendar name set for chosen timerMode" } },
        { socket, "countdown", false, { 1000, "countdown", "no valid countdown configuration provided" } },
        { socket, "countdown", { mode = "flip" }, { 1000, "mode", "'flip' is not a valid timer.countdown.mode" } },
        { socket, "daily", { turnOff = { time = 1440 } },
          { 1002, "time", "timer.daily.time out of range (0 .. 1439)" } },
        { socket, "once", { mode = "flip", switchDuration = { mode = "long" } },
          { 1000, "mode", "'flip' is not a valid timer.once.mode" },
          { 1000, "mode", "'long' is not a valid timer.once.switchDuration.mode" } },
        { socket, "once",
          { mode = "turnOn", timestamp = t.below "1451602800",
            switchDuration = { mode = "toggleBack", toggleBackTime = 1441 } },
          { 1002, "timestamp", "timer.once.timestamp out of range (1451602800 .. 2147468400)" },
          { 1002, "toggleBackTime", "timer.once.switchDuration.toggleBackTime out of range (0 .. 1440)" } },
        { socket, "random",
          { maxTurnOnOffDuration = 1440, startDate = t.above "2147468400", startTimePerDay = 0, endTimePerDay = t.NAN },
          random_range, { 1002, "startDate/endDate", "timer.random.date out of range (1451602800 .. 2147468400)" },
          { 1009, "endDate", "endDate not present" }, random_range },
        { socket, "rhythmic", { onTime = 0, offTime = 721 }, rhythmic_range, rhythmic_range },
    } do
        t.refused(put(case[1], { timerMode = case[2], [case[2]] = case[3] }), unpack(case, 4))
    end
    t.refused(put(socket, { timerMode = "daily", countdown = {} }),
        { 1000, "countdown{}", "setting of countdown timer, is only allowed when enabling countdown-timer" })
end

function tests.weekly_limits(home)
    local socket, blind, thermostat = home.socket, home.blind.unit, home.thermostat
    for _, case in ipairs {
        { thermostat, heating(times(58, 165)),
          { 2002, "weekly[]", "too many items in timer.weekly, up to 56 are allowed for thermostats" } },
        { socket, switching(times(142, 1)),
          { 2002, "weekly[]", "too many items in timer.weekly, up to 140 are allowed" } },
        { thermostat, heating(0, 15, 30), { 2000, "weekly[]",
          "please provide either one item or an even amount of items in timer.weekly for thermostats" } },
        { socket, {}, { 2000, "weekly[]", "please provide an even amount of items in timer.weekly (at least two)" } },
        { socket, { 1, 2 }, { 2004, "weekly[]", "timer.weekly not valid" } },
        { blind, weekly("blind", "stop", "stop", 10080, 0), { 1000, "blind", "no valid timer.weekly.blind found" },
          { 1002, "time", "timer.weekly.time must not exceed 10079 minutes in a week" } },
        { thermostat, { { time = 7, temperaturePreset = "warm" } },
          { 1000, "temperaturePreset", "no valid timer.weekly.temperaturePreset found" },
          { 1000, "time", "timer.weekly.time '7' must either be 0 or dividable by 15 minutes for thermostats" } },
        { thermostat, { { time = 0, temperaturePreset = "reduced" } }, { 2004, "weekly[0].temperaturePreset",
          "timer.weekly.temperaturePreset has to be set to comfort when setting only one item" } },
        { socket, switching(0, 0), { 2006, "weekly[].time", "timer.weekly.time duplicate 1440" } },
        { thermostat, heating(times(10, 165)),
          { 2002, "weekly[].time", "timer.weekly.time only up to 8 time entries per day are allowed" } },
        { socket, weekly("onOff", true, true, 100, 200), { 2000, "weekly[].action", "timer.weekly action is not "
            .. "allowed to repeat in subsequent items, e.g. set it to [0]off->[1]on->[2]off..., error at index #1" } },
    } do
        t.refused(put(case[1], { timerMode = "weekly", weekly = case[2] }), unpack(case, 3))
    end
    for unit, longest in pairs { [thermostat] = heating(times(56, 180)), [socket] = switching(times(140, 1)) } do
        t.ok(put(unit, { timerMode = "weekly", weekly = longest }))
        lu.assertItemsEquals(get(unit).weekly, longest)
    end
end

function tests.a_thermostat_with_an_empty_list_is_disabled(home)
    local thermostat = home.timed_thermostat
    t.ok(put(thermostat, { timerMode = "weekly", weekly = {} }))
    t.sent(timer_command(thermostat, 1, 1, {}, 55))
    lu.assertIs(get(thermostat).weekly, t.EMPTY)
    lu.assertEquals(get(thermostat).timerMode, "disabled")
    t.ok(put(thermostat, { timerMode = "disabled" }))
    t.sent(timer_command(thermostat, 1, 0, {}, 55))
end

function tests.damaged_rings(home)
    local socket, on, off = home.socket, { 1, 1, 1, 1 }, { 2, 0, 1, 1 }
    timers.slot("simpleonoff", socket.id, 1, timers.ring(900, { on, off }, 30000), 0)
    lu.assertEquals(#get(socket).weekly, 2)
    timers.ring(900, { on, off }, 901)
    lu.assertEquals(#get(socket).weekly, 364)

    timers.slot("simpleonoff", socket.id, 0, timers.ring(910, { { 5, 1, 0, 1 }, { 9, 0, 0, 3 } }), 1)
    t.has(get(socket), { timerMode = "daily", daily = { turnOn = { time = 5 } } })
    t.ok(put(socket, { timerMode = "disabled" }))
    t.sent(countdown_command(socket), timer_command(socket, 0, 0, {}))

    timers.slot("simpleonoff", socket.id, 4, timers.ring(920, { { 10, 1, 4, 1 }, { 15, 0, 4, 1 }, { 20, 1, 4, 0 } }), 0)
    local response = oku.get_overviewUnit { UID = socket.uid }
    t.errors(response, { 4000, "once{}", "timer once has too many items" })
    lu.assertEquals(response[2].timer.once.switchDuration.toggleBackTime, 5)
end

function tests.names_the_send_that_failed(home)
    for n, expected in ipairs {
        { 4000, "timer countdown disable", "send timer countdown disable payload failed" },
        { 4000, "timer disable", "send timer disable payload failed" },
        { 4000, "timer rhythmic", "send timer payload failed" },
    } do
        okusim.sample()
        okusim.fail("send", n)
        t.errors(put(home.timed_socket, { timerMode = "rhythmic", rhythmic = { onTime = 1, offTime = 1 } }), expected)
    end
end

function tests.the_service_frees_replaced_and_deleted_rings(home)
    local function last_used()
        for index = 400, 1, -1 do
            if okusim.get("time_entry", { index = index }).index ~= 0 then
                return index
            end
        end
    end
    local before = last_used()
    for _ = 1, 2 do
        t.ok(put(home.socket, { timerMode = "weekly", weekly = switching(times(100, 1)) }))
        okusim.settle()
        lu.assertEquals(last_used(), before + 100)
    end
    t.ok(oku.delete_configurationDevice { UID = home.socket.uid })
    okusim.settle()
    lu.assertEquals(last_used(), before)
end

return tests
