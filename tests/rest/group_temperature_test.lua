local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local s = require "rest.timer_support"
local t = require "support"

local MODE = "groupTemperatureWeekly"
local ENTRIES = { { 1440, 0, 1, 1 }, { 1800, 1, 1, 0 } }
local function lower(time) return { time = time, groupTemperature = "lowerThreshold" } end
local function upper(time) return { time = time, groupTemperature = "upperThreshold" } end

local function control(group, enabled, heating, upper_tenths, lower_tenths, sensor)
    return t.command(group.id, 37, {
        [0] = bytes.u32(group.id) .. bytes.u32(1) .. bytes.u32(3) .. string.char(enabled, heating),
        [14] = bytes.u16(upper_tenths) .. bytes.u16(lower_tenths) .. "\10", [24] = sensor,
    })
end

local tests = {}

function tests.is_set_disabled_and_enabled_again(home)
    local group, sensor = home.light_group, home.repeater.uid
    local defaults = s.get(group)[MODE]
    t.has(defaults, {
        sensorUid = "", lowerThresholdTemperature = 16, upperThresholdTemperature = 21, heatingModeEnabled = true,
    })
    lu.assertTableContains(defaults.availableSensors, t.padded_uid(home.repeater))
    lu.assertNotTableContains(defaults.availableSensors, t.padded_uid(home.lamp.unit))

    local object = {
        sensorUid = sensor, lowerThresholdTemperature = -5, upperThresholdTemperature = 21.5,
        heatingModeEnabled = false, groupWeekly = { lower(0), upper(360) },
    }
    local on, off = control(group, 1, 0, 215, -50, sensor), control(group, 0, 0, 215, -50, sensor)
    for _, step in ipairs {
        { { timerMode = MODE, [MODE] = object },
          s.countdown_command(group), s.timer_command(group, 8, 1, ENTRIES), on },
        { { timerMode = "disabled" }, s.countdown_command(group), off, s.timer_command(group, 8, 0, ENTRIES) },
        { { timerMode = MODE }, on, s.timer_command(group, 8, 1, ENTRIES) },
        { { timerMode = MODE, [MODE] = {} } },
        { { timerMode = MODE, [MODE] = { heatingModeEnabled = false } }, s.countdown_command(group), on },
        { { timerMode = "daily", daily = {} }, s.countdown_command(group), off, s.timer_command(group, 8, 0, ENTRIES),
          s.timer_command(group, 0, 1, {}) },
    } do
        t.ok(s.put(group, step[1]))
        t.sent(unpack(step, 2))
        lu.assertEquals(s.get(group).timerMode, step[1].timerMode)
        t.has(s.get(group)[MODE], object)
    end

    t.ok(s.put(group, { timerMode = MODE, [MODE] = { groupWeekly = {} } }))
    lu.assertIs(s.get(group)[MODE].groupWeekly, t.EMPTY)
    lu.assertEquals(s.get(group).timerMode, "disabled")
end

function tests.refuses_bad_objects(home)
    local group, sensor, lamp = home.light_group, home.repeater.uid, home.lamp.unit.uid
    local function with(list) return { sensorUid = sensor, groupWeekly = list } end
    local too_many = {}
    for i = 1, 142 do
        too_many[i] = lower(i)
    end
    local no_list = { 1009, "groupWeekly[]", "no valid timer config set for chosen timerMode" }
    for _, case in ipairs {
        { false, no_list, { 1009, "groupWeeklyTemperature{}",
          "no sensorUid configured for re-enabling groupWeeklyTemperature timer" } },
        { {}, { 1009, "sensorUid", "sensorUid not present" },
          { 1009, "sensorUid", "no valid sensorUid configured needed for groupWeeklyTemperature timer" } },
        { { sensorUid = "gone" }, { 1000, "sensorUid", "no valid unit for sensorUid gone found" } },
        { { sensorUid = lamp }, { 1000, "sensorUid",
          "sensorUid " .. lamp .. " does not belong to a unit which can be used as a temperature sensor" } },
        { { sensorUid = sensor, lowerThresholdTemperature = t.NAN },
          { 1002, "lowerThresholdTemperature", "lowerThresholdTemperature out of range (-5.0 .. 50.0)" } },
        { { sensorUid = sensor, upperThresholdTemperature = 50.1 },
          { 1002, "upperThresholdTemperature", "upperThresholdTemperature out of range (-5.0 .. 50.0)" } },
        { with(), no_list,
          { 1009, MODE .. ".groupWeekly[]", "no valid timer.groupTemperatureWeekly.groupWeekly array found" } },
        { with(too_many), { 2002, "groupWeekly[]", "too many items in timer.groupWeekly, up to 140 are allowed" } },
        { with { lower(0) }, { 2000, "groupWeekly[]", "please provide an even amount of items in timer.groupWeekly" } },
        { with { lower(0), 1 }, { 2004, "groupWeekly[]", "timer.groupWeekly not valid" } },
        { with { lower(0), { groupTemperature = "warm" } },
          { 1000, "groupTemperature", "no valid timer.groupWeekly.groupTemperature found" } },
        { with { lower(0), upper(10080) },
          { 1002, "time", "timer.groupWeekly.time must not exceed 10079 minutes in a week" } },
        { with { lower(0), upper(0) }, { 2006, "groupWeekly[].time", "timer.groupWeekly.time 1440 duplicate" } },
        { with { lower(0), lower(1) }, { 2004, "groupTemperature", "timer.groupWeekly action is not allowed to repeat "
            .. "in subsequent items, e.g. set it to [0]off->[1]on->[2]off..., error at index #1" } },
    } do
        t.refused(s.put(group, { timerMode = MODE, [MODE] = case[1] }), unpack(case, 2))
    end
    t.refused(s.put(group, { timerMode = "disabled", [MODE] = { groupWeekly = {} } }),
        { 1009, MODE .. ".sensorUid", "no valid sensorUid detected for timer.groupTemperatureWeekly" })

    okusim.set("device", { id = home.grouped_socket.id, group_hash = 0 })
    local unfit = "provided unit " .. group.uid .. " doesn't allow for a groupWeeklyTemperature timer"
    lu.assertNil(s.get(group)[MODE])
    t.refused(s.put(group, { timerMode = MODE }), { 1000, "groupWeekly[]", unfit },
        { 1009, "groupWeeklyTemperature{}", unfit })
end

return tests
