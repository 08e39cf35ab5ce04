local lu = require "luaunit"
local okusim = require "okusim"
local rest = require "rest.timer_support"
local t = require "support"
local timers = require "okusim.timers"
local u32 = require("okusim.bytes").u32

local function list(enabled, ...)
    local items = { enabled = enabled }
    for i, entry in ipairs { ... } do
        items[i] = { time = entry[1], action = entry[2], start = entry[3], loop = entry[4] }
    end
    return items
end

local function message(unit, code, kind, enabled, entries, room)
    return t.command(unit.id, code, { [0] = timers.fields(kind, enabled, entries) }, 8 + 4 * (room or #entries))
end

local function countdown_rule(unit, seconds, action)
    return t.command(unit.id, 37, {
        [0] = u32(unit.id) .. u32(1) .. u32(2) .. u32(1) .. u32(3), [24] = u32(seconds) .. u32(15) .. u32(action),
    }, 36)
end

local function returns_nil(...)
    lu.assertEquals({ select("#", ...), ... }, { 1 })
end

local tests = {}

function tests.reads_the_whole_table(home)
    local none = { enabled = 0 }
    lu.assertEquals(oku.GetSwitchTimer(home.timed_socket.uid), {
        ID = home.timed_socket.id, Calname = "", EnabledTimer = "daily",
        daily = list(1, { 480, 1, 0, 1 }, { 1260, 0, 0, 0 }), rythmisch = list(0, { 15, 0, 5, 1 }, { 45, 1, 5, 2 }),
        weekly = none, zufall = none, single = none, sun_calendar = none, moon_calendar = none, calendar = none,
        temperatureweekly = none, countdown = none,
    })
    lu.assertEquals(select("#", oku.GetSwitchTimer(home.thermostat.id)), 0)
    lu.assertEquals(select("#", oku.GetHKRTimer(home.socket.id)), 0)
    okusim.remove("smarthome_defaults")
    lu.assertEquals(select("#", oku.GetSwitchTimer(home.socket.id)), 0)
end

function tests.midnight_is_adjusted_both_ways(home)
    local blind = home.blind.unit
    for _, case in ipairs { -- kind, its number, action, and the time as given, sent and shown
        { "daily", 0, 0, 2000, 1440, 1440 }, { "daily", 0, 0, 0, 0, 1440 }, { "daily", 0, 1, 1440, 0, 0 },
        { "zufall", 2, 4, 1440, 0, 0 }, { "zufall", 2, 5, 1440, 0, 1440 }, { "weekly", 1, 1, 1999.6, 2000, 2000 },
    } do
        local name, kind, action, given, sent, shown = unpack(case)
        returns_nil(oku.SetBlindTypeTimer(blind.id, name, list(1, { given, action, 0, 0 })))
        t.sent(message(blind, 16, kind, 1, { { sent, action, 0, 0 } }))
        t.has(oku.GetBlindTimer(blind.id), { EnabledTimer = name, [name] = list(1, { shown, action, 0, 0 }) })
    end
end

function tests.a_member_sets_the_timers_of_its_group(home)
    local member, group = home.grouped_socket, home.light_group
    oku.SetSwitchTypeTimer(member.id, "calendar", { Calname = "Holidays" })
    t.sent(message(group, 16, 7, 2, {}), t.command(group.id, 11, { [0] = u32(group.id) .. "Holidays" }))
    oku.SetSwitchTypeTimer(member.id, "weekly", list(1, { 1440, 1, 1, 1 }, { 1500, 0, 1, 0 }))
    t.has(rest.get(group),
        { timerMode = "weekly", weekly = { { time = 0, onOff = true }, { time = 60, onOff = false } } })

    oku.SetSwitchTypeTimer(member.id, "countdown", list(1, { 600, 1, 5, 0 }))
    t.sent(countdown_rule(group, 600, 1))
    t.has(oku.GetSwitchTimer(member.id), {
        ID = member.id, Calname = "Holidays", EnabledTimer = "countdown", countdown = list(1, { 600, 1, 5, 0 }),
    })
    oku.SetSwitchTypeTimer(member.id, "countdown", {})
    t.sent(countdown_rule(group, 0, 0))
end

function tests.disabling_sends_the_last_active_kind_with_room_for_all(home)
    local socket = home.timed_socket
    timers.slot("simpleonoff", socket.id, 3, 3, 1)
    returns_nil(oku.DisableSwitchTimer(socket.id))
    t.sent(countdown_rule(socket, 0, 0), t.command(socket.id, 11),
        message(socket, 16, 3, 0, { { 15, 0, 5, 1 }, { 45, 1, 5, 2 } }, 4))
    oku.DisableSwitchTimer(home.blind.unit.id)
    t.sent(t.command(home.blind.unit.id, 11))
end

function tests.temperature_control_governs_the_members_until_it_is_disabled(home)
    local member, group = home.grouped_socket, home.light_group
    t.ok(rest.put(group, { timerMode = "groupTemperatureWeekly", groupTemperatureWeekly = {
        sensorUid = home.repeater.uid,
        groupWeekly = { { time = 0, groupTemperature = "upperThreshold" },
                        { time = 5, groupTemperature = "lowerThreshold" } },
    } }))
    okusim.sent()
    lu.assertEquals(oku.GetSwitchTimer(member.id).EnabledTimer, "temperatureweekly")
    oku.DisableSwitchTimer(member.id)
    t.sent(countdown_rule(group, 0, 0), t.command(group.id, 11),
        message(group, 16, 8, 0, { { 1440, 1, 1, 1 }, { 1445, 0, 1, 0 } }),
        t.command(group.id, 37, { [0] = u32(group.id) .. u32(1) .. u32(3) .. "\0\1\0\200\0\200\10" }, 44))
    lu.assertEquals(oku.GetSwitchTimer(member.id).EnabledTimer, "")
end

function tests.a_single_timer_that_has_run_out_is_hidden(home)
    local past, future = { 100, 1, 4, 1 }, { 16000000, 0, 4, 0 }
    oku.SetSwitchTypeTimer(home.socket.id, "single", list(1, past, future))
    lu.assertEquals(oku.GetSwitchTimer(home.socket.id).single, list(1, past, future))
    oku.SetSwitchTypeTimer(home.socket.id, "single", list(1, past, { 200, 0, 4, 0 }))
    lu.assertEquals(oku.GetSwitchTimer(home.socket.id).single, { enabled = 0 })
end

function tests.reading_survives_damage_and_never_writes_the_shared_table(home)
    local id, entry = home.socket.id, { 5, 1, 1, 1 }
    timers.slot("simpleonoff", id, 5, timers.ring(900, { entry, entry }), 1)
    timers.slot("simpleonoff", id, 0, 21702, 0)
    timers.slot("simpleonoff", id, 1, timers.ring(910, { entry, entry }, 65535), 0)
    timers.slot("simpleonoff", id, 2, timers.ring(920, { entry, entry }, 921), 1)
    local timer = oku.GetSwitchTimer(id)
    lu.assertEquals(timer.sun_calendar, list(1, entry, { 5, 1, 1, 0 }))
    lu.assertEquals(okusim.get("time_entry", { index = 901 }).item % 4, 1)
    lu.assertEquals({ timer.daily, #timer.weekly, #timer.zufall }, { nil, 2, 364 })

    timers.slot("hkr", home.thermostat.id, 1, 21702, 1)
    lu.assertEquals(oku.GetHKRTimer(home.thermostat.id), { ID = home.thermostat.id, EnabledTimer = "" })

    local probe = require "probe.timers"
    lu.assertEquals({ probe.ring_indexes(900), probe.ring_indexes(910), probe.ring_indexes(0) },
        { { 900, 901 }, { 910, 911 }, {} })
    lu.assertEquals(probe.kind_name(3), "rythmisch")
end

function tests.short_forms_for_unit_and_template_tables(home)
    local probe, first, last = require "probe.timers", { 60, 1, 0, 1 }, { 120, 0, 0, 0 }
    lu.assertEquals(probe.compact_table(home.timed_socket.id), { EnabledTimer = "daily" })
    local expected = list(1, first, last)
    expected.anzahl = 2
    lu.assertEquals(probe.entry_list(timers.fields(0, 1, { first, last, first })), expected)
end

function tests.thermostat_timer(home)
    local thermostat, entries = home.thermostat, { { 1440, 1, 1, 1 }, { 1500, 0, 1, 0 } }
    returns_nil(oku.SetHKRTimer(thermostat.uid, list(1, unpack(entries))))
    t.sent(message(thermostat, 55, 1, 1, entries))
    lu.assertEquals(oku.GetHKRTimer(thermostat.id),
        { ID = thermostat.id, EnabledTimer = "weekly", weekly = list(1, unpack(entries)) })
    lu.assertEquals(rest.get(thermostat).weekly[2], { time = 60, temperaturePreset = "reduced" })

    returns_nil(oku.SetEmptyHKRTimer(thermostat.id))
    oku.SetHKRTimer(63999, {})
    t.sent(message(thermostat, 55, 1, 1, {}), message({ id = 63999 }, 55, 1, 2, {}))
    lu.assertIs(rest.get(thermostat).weekly, t.EMPTY)
end

function tests.refuses_bad_timers(home)
    local socket, thermostat, set = home.socket.id, home.thermostat.id, oku.SetSwitchTypeTimer
    local function many(count)
        return { ("x"):rep(count):byte(1, -1) }
    end
    local countdown = "timecount oder lastloop == loop_next Problem (name: countdown, num: %d)"
    for _, case in ipairs {
        { "oku socket nicht verbunden", set, socket, "daily" },
        { "timer type ungültig 'hourly'", set, socket, "hourly", {} },
        { "SetSwitchTypeTimer ungueltige Device-ID 20", set, thermostat, "daily", {} },
        { "mehr als 140 timeritems übergeben 141", set, socket, "daily", many(141) },
        { "action nicht gefunden(1)", set, socket, "daily", many(1) },
        { "time nicht gefunden(2)", set, socket, "daily", list(1, { 1, 1, 0, 1 }, { t.NAN, 0, 0, 0 }) },
        { "lastloop == loop_next Problem (name: daily, num: 7)", set, socket, "daily", list(1, { 7, 1, 0, 1 }) },
        { "num != start_relativ", set, socket, "countdown", list(0, { 7, 1, 0, 0 }) },
        { countdown:format(0), set, socket, "countdown", list(1) },
        { countdown:format(8), set, socket, "countdown", list(1, { 7, 1, 5, 1 }, { 8, 1, 5, 0 }) },
        { "DisableSwitchTimer ungueltige Device-ID 20", oku.DisableSwitchTimer, thermostat },
        { "oku socket nicht verbunden", oku.SetHKRTimer, thermostat, {}, 1 },
        { "ungueltige Device-ID 16", oku.SetHKRTimer, socket, {} },
        { "ungueltige Device-ID 777", oku.SetEmptyHKRTimer, 777 },
        { "mehr als 56 timeritems übergeben 57", oku.SetHKRTimer, thermostat, many(57) },
        { "start nicht week(1)", oku.SetHKRTimer, thermostat, list(1, { 7, 1, 0, 0 }) },
        { "lastloop == loop_next Problem (num: 7)", oku.SetHKRTimer, thermostat, list(1, { 7, 1, 1, 1 }) },
        { "ssoffset_minutes nicht gefunden", oku.HelperSetAstroTimer, { sunsettime = { duration_minutes = 1 } } },
    } do
        t.raises(unpack(case))
    end
    okusim.initialised(false)
    t.raises("oku socket nicht verbunden", oku.SetEmptyHKRTimer, thermostat)
    lu.assertEquals(select("#", oku.HelperGetAstroTimer(0, {})), 0)
end

local function setting(offset_type, offset, duration_type, duration)
    return {
        offset_timetype = offset_type, offset_minutes = offset,
        duration_timetype = duration_type, duration_minutes = duration,
    }
end

function tests.sun_descriptions_become_items_and_back(home)
    for _, case in ipairs {
        { setting("r", 30, "r", -45), { (0x800 + 30) * 4096 + 0x800 + 45, 7, 1, 3 } },
        { setting("r", 0, "r", 4095), { 4095, 7, 1, 3 } },
        { setting("d", 400, "r", 15), { 15, 7, 1, 3 }, { 400, 1, 0, 3 } },
        { setting("r", -20, "d", 1300), { 20 * 4096, 7, 1, 3 }, { 1300, 0, 0, 3 } },
    } do
        local items = oku.HelperSetAstroTimer(0, { sunsettime = case[1] })
        lu.assertEquals(items, list(1, { 0, 7, 0, 3 }, unpack(case, 2)))
        lu.assertEquals(oku.HelperGetAstroTimer(0, items),
            { sunrisetime = setting("r", 0, "u", 0), sunsettime = case[1] })
    end
    lu.assertEquals(oku.HelperGetAstroTimer(0, list(1, { 5, 7, 0, 3 })).sunrisetime, setting("u", 0, "u", 0))

    oku.SetSwitchTypeTimer(home.socket.id, "sun_calendar",
        oku.HelperSetAstroTimer { sunrisetime = setting("r", -60, "r", -30) })
    lu.assertEquals(rest.get(home.socket).astronomic.sunrise, {
        enabled = true, turnOn = { mode = "offset", offsetTime = -60 },
        turnOff = { mode = "duration", durationTime = 30 },
    })
end

function tests.dates_are_in_utc_and_need_no_service()
    okusim.setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3")
    okusim.initialised(false)
    for minutes, date in pairs {
        [0] = { 2010, 1, 1, 0, 0 }, [7889760] = { 2025, 1, 1, 0, 0 }, [7625520] = { 2024, 7, 1, 12, 0 },
        [-1] = { 2009, 12, 31, 23, 59 }, -- 4294967295 minutes, which wrap in the seconds
    } do
        local shown = oku.GetGlobTimeDate(minutes)
        lu.assertEquals({ shown.Year, shown.Month, shown.Day, shown.Hour, shown.Minute }, date)
        lu.assertEquals(oku.GetGlobTimeMinute(unpack(date)), { Minute = minutes })
    end
    lu.assertEquals(oku.GetGlobTimeMinute(2024, 2, 28, 49, 75), oku.GetGlobTimeMinute(2024, 2, 29, 2, 15))
    lu.assertEquals(require("probe.timers").month_round_trip(14), 2)
end

return tests
