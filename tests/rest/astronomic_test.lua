local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local s = require "rest.timer_support"
local t = require "support"
local timers = require "okusim.timers"

local tests = {}

local function offset(minutes) return { mode = "offset", offsetTime = minutes } end
local function fixed(minute) return { mode = "fixed", fixedTime = minute } end
local function duration(minutes) return { mode = "duration", durationTime = minutes } end
local NEXT = { mode = "nextSunEvent" }
local function event(on, off) return { enabled = true, turnOn = on, turnOff = off } end
local function put(unit, astronomic) return s.put(unit, { timerMode = "astronomic", astronomic = astronomic }) end

function tests.entries_of_each_combination(home)
    local socket = home.socket
    for _, case in ipairs {
        { event(offset(-30), duration(60)), { 30 * 4096 + 30, 7, 1, 3 } },
        { event(offset(-60), duration(30)), { 60 * 4096 + 0x800 + 30, 7, 1, 3 } },
        { event(offset(0), NEXT), { 0x800FFF, 7, 1, 3 } },
        { event(offset(30), fixed(1440)), { (0x800 + 30) * 4096, 7, 1, 3 }, { 1440, 0, 0, 3 } },
        { event(fixed(1200), offset(-15)), { 0x800 + 15, 7, 1, 3 }, { 1200, 1, 0, 3 } },
    } do
        okusim.sample()
        t.ok(put(socket, { sunset = case[1] }))
        t.sent(s.countdown_command(socket), s.timer_command(socket, 5, 1, { { 0, 7, 0, 3 }, unpack(case, 2) }))
    end
end

function tests.every_valid_combination_reads_back(home)
    local events = {}
    for _, minutes in ipairs { -720, -361, -360, -60, -2, -1, 0, 1, 720 } do
        for _, off in ipairs { NEXT, fixed(0), fixed(1440), duration(1), duration(60), duration(360) } do
            events[#events + 1] = event(offset(minutes), off)
        end
        events[#events + 1] = event(fixed(0), offset(minutes))
        events[#events + 1] = event(fixed(1440), offset(minutes))
    end
    for i, sunrise in ipairs(events) do
        local both = { sunrise = sunrise, sunset = events[#events + 1 - i] }
        t.ok(put(home.lamp.unit, both))
        local timer = s.get(home.lamp.unit)
        t.has(timer.astronomic, both)
        lu.assertEquals(timer.timerMode, "astronomic")
    end
end

function tests.an_event_left_out_is_kept(home)
    local blind = home.timed_blind.unit
    local expected = { sunrise = event(fixed(300), offset(10)), sunset = event(offset(-30), NEXT) }
    t.ok(put(blind, { sunrise = expected.sunrise }))
    for _, mode in ipairs { "disabled", "astronomic" } do
        t.ok(s.put(blind, { timerMode = mode }))
        lu.assertEquals(s.get(blind).timerMode, mode)
        t.has(s.get(blind).astronomic, expected)
    end
    t.ok(put(blind, { sunrise = { enabled = false, turnOn = "unread" }, sunset = { enabled = false } }))
    lu.assertEquals(s.get(blind).timerMode, "disabled")
    lu.assertEquals(s.get(blind).astronomic.sunset, { enabled = false })
end

function tests.location_alone_sends_no_timer(home)
    t.ok(put(home.socket, { location = { latitude = -33.5 } }))
    t.sent(t.command(0, 42, {
        [0] = bytes.u32(255) .. bytes.u32(30) .. bytes.u32(400), [16] = bytes.f64(-33.5) .. bytes.f64(11.5),
    }))
    lu.assertEquals(s.get(home.socket).astronomic.location, { latitude = -33.5, longitude = 11.5 })
    t.ok(put(home.socket, { location = { longitude = 11.5 } }))
    t.sent()
    t.refused(put(home.socket, { location = { longitude = t.NAN }, sunset = { enabled = false } }),
        { 1002, "longitude", "location.longitude out of range (-180 .. +180)" })
end

function tests.refuses_bad_events(home)
    local combination = { 1000, "sunset", "error in combination of modes in timer.astronomic.sunset" }
    local no_time = { 1000, "mode", "wrong astronomic.mode for getting time" }
    for _, case in ipairs {
        { false, { 1009, "astronomic{}", "no valid object (location, sunrise or sunset) found in timer.astronomic" } },
        { {}, { 1009, "enabled", "enabled not present" } },
        { event(), { 1009, "turnOn", "no astronomic.sunEvent turnOn object found" } },
        { event(offset(0)), { 1009, "turnOff", "no astronomic.sunEvent turnOff object found" } },
        { event(NEXT, NEXT), { 1000, "mode", "only fixed offset and fixed are allowed for turnOn.mode" }, no_time },
        { event(offset(0), { mode = "noon" }), { 1009, "mode", "'noon' is not a valid astronomical.mode" }, no_time },
        { event(offset(-721)), { 1002, "offsetTime", "astronomic.offsetTime out of range (-720 .. +720)" } },
        { event(offset(2 ^ 32 + 5)), { 1002, "offsetTime", "astronomic.offsetTime out of range (-720 .. +720)" } },
        -- 2^32 - 256, which a float holds too, would keep the low 32 bits of -256
        { event(offset(2 ^ 32 - 256)), { 1002, "offsetTime", "astronomic.offsetTime out of range (-720 .. +720)" } },
        { event(fixed(1441)), { 1002, "fixedTime", "astronomic.fixedTime out of range (0 .. 1440)" } },
        { event(offset(0), duration(0)), { 1002, "durationTime", "astronomic.durationTime out of range (1 .. 360)" } },
        { event(offset(0), offset(1)), combination },
        { event(fixed(0), fixed(1)), combination },
        { event(fixed(0), duration(1)), combination },
        { event(fixed(0), NEXT), combination },
    } do
        t.refused(put(home.timed_socket, { sunset = case[1] }), unpack(case, 2))
    end
end

function tests.odd_stored_entries_are_logged_and_a_fifth_is_not_read(home)
    local ring = { { 4095, 7, 0, 3 }, { 60, 1, 0, 3 }, { 5, 7, 2, 3 }, { 0, 7, 1, 3 }, { 600, 0, 0, 3 } }
    timers.slot("simpleonoff", home.socket.id, 5, timers.ring(900, ring), 1)
    lu.assertEquals(s.get(home.socket).astronomic.sunset, { enabled = false })
    t.logged("[shrest][set_astronomic_dailyOn (N)][ERROR] THIS SHOULD NOT HAPPEN! Happy debugging. If you find out "
            .. "what this sh*t is, document it.",
        "[shrest][get_timer_astronomic_kernel (N)][warning]   for the get this was fine. but now we're using this "
            .. "function for the put, too. If you see this message, good luck.")
end

return tests
