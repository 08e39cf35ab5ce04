local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local on_off = require("interface")("onOffInterface")
local u32 = require("okusim.bytes").u32

local tests = {}

local function rule(unit, kind, power, seconds)
    return t.command(unit.id, 37, {
        [0] = u32(unit.id) .. u32(1) .. u32(1) .. u32(20) .. u32(kind) .. u32(power) .. u32(seconds) .. u32(15),
    })
end

function tests.shows_the_switch_by_kind_of_unit(home)
    for state, outlet in pairs { [0] = "valid", "valid", "overcurrent", "relayStuck" } do
        okusim.set("simpleonoff", { id = home.socket.id, state = state, lock = 4 })
        okusim.set("simpleonoff", { id = home.lamp.unit.id, state = state })
        lu.assertEquals(on_off.overview(home.socket), {
            state = "valid", outletState = outlet, active = ({ [0] = false, true })[state],
            isLockedDeviceLocal = true, isLockedDeviceApi = false,
        })
        lu.assertEquals(on_off.overview(home.lamp.unit), { state = "valid", active = state ~= 0 })
    end
    lu.assertEquals(on_off.configuration(home.light_group), { state = "valid", active = true })
    t.has(on_off.overview(home.offline_socket), { state = "notConnected", active = false })

    okusim.remove("simpleonoff", { id = home.socket.id })
    lu.assertEquals(on_off.configuration(home.socket), { state = "unknown" })
    t.refused(on_off.operate(home.socket, { active = true }), { 1000, "UID", "not a valid onOff unit" })
end

function tests.the_overview_and_a_group_take_only_active(home)
    t.ok(on_off.operate(home.socket, { active = true, buttonLedEnabled = false }))
    t.ok(on_off.configure(home.light_group, { active = false, lockedDeviceApiEnabled = true }))
    t.sent(t.command(home.socket.id, 15, { [0] = u32(1) }), t.command(home.light_group.id, 15))
    lu.assertTrue(on_off.overview(home.socket).active)
    lu.assertFalse(on_off.overview(home.grouped_lamp.unit).active)
    t.refused(on_off.operate(home.socket, {}), { 1009, "active", "active not present" })
end

function tests.a_lock_key_leaves_the_other_lock_alone(home)
    for _, case in ipairs {
        { { lockedDeviceApiEnabled = true }, 3 },
        { { lockedDeviceLocalEnabled = true }, 7 },
        { { lockedDeviceApiEnabled = false }, 4 },
        { { lockedDeviceLocalEnabled = false, lockedDeviceApiEnabled = true }, 3 },
    } do
        t.ok(on_off.configure(home.socket, case[1]))
        t.has(on_off.configuration(home.socket), case[1])
        t.ok(on_off.configure(home.socket, case[1])) -- no change, no command
        t.sent(t.command(home.socket.id, 35, { [0] = u32(65535) .. u32(case[2]) }))
    end
    t.refused(on_off.configure(home.lamp.unit, { lockedDeviceLocalEnabled = true }),
        { 3004, "lockedDeviceLocalEnabled", "unit does not support lockedDevice feature" })
end

function tests.button_led(home)
    for _, case in ipairs { { false, 3 }, { true, 2 } } do
        t.ok(on_off.configure(home.socket, { buttonLedEnabled = case[1] }))
        lu.assertEquals(on_off.configuration(home.socket).buttonLedEnabled, case[1])
        t.ok(on_off.configure(home.socket, { buttonLedEnabled = case[1] }))
        t.sent(t.command(home.socket.id, 17, { [4] = u32(case[2]) }))
    end
    okusim.set("device", { id = home.socket.id, product_code = 0x1000000 })
    for _, unit in ipairs { home.socket, home.lamp.unit } do
        lu.assertNil(on_off.configuration(unit).buttonLedEnabled)
        t.refused(on_off.configure(unit, { buttonLedEnabled = false }),
            { 3004, "buttonLedEnabled", "onOff.buttonLedEnabled not available" })
    end
end

function tests.two_keys_share_one_turn_off_rule(home)
    local socket, types = home.standby_socket, { "standby", "overload" }
    t.ok(on_off.configure(socket, { standbyAutoTurnOff = { enabled = true, powerThreshold = 10 } }))
    t.sent(rule(socket, 5, 10, 60))
    t.has(on_off.configuration(socket), {
        standbyAutoTurnOff = { enabled = true, powerThreshold = 10, duration = 60 },
        autoTurnOff = { enabled = true, powerThreshold = 10, duration = 60, type = "standby", availableTypes = types },
    })

    t.ok(on_off.configure(socket, { autoTurnOff = { enabled = true, powerThreshold = 368000, type = "overloaded" } }))
    okusim.settle()
    t.ok(on_off.configure(socket, { autoTurnOff = { enabled = true, duration = 20 } }))
    t.sent(rule(socket, 4, 368000, 60), rule(socket, 4, 368000, 20))
    lu.assertEquals(on_off.configuration(socket).standbyAutoTurnOff, { enabled = false })
    t.has(on_off.configuration(socket).autoTurnOff, { enabled = true, type = "overload" })

    t.ok(on_off.configure(socket, { autoTurnOff = { enabled = false, type = "overload", duration = 30 } }))
    t.sent(rule(socket, 5, 0, 0))
    okusim.set("device", { id = socket.id, version = "4.30" })
    lu.assertEquals(on_off.configuration(socket).autoTurnOff,
        { enabled = false, type = "standby", availableTypes = { "standby" } })
    t.refused(on_off.configure(socket, { autoTurnOff = { enabled = true, type = "overload" } }),
        { 2004, "autoTurnOff.type", "plugsocket '" .. socket.uid .. "' does not support overload detection (yet)" })
    t.refused(on_off.configure(socket, { autoTurnOff = { enabled = true, type = "idle" } }),
        { 1000, "autoTurnOff.type", "'idle' is not a valid autoTurnoff type" })
    t.refused(on_off.configure(socket, { autoTurnOff = { enabled = true, duration = 30 } }),
        { 1009, "autoTurnOff", "when enabling the autoTurnOff powerThreshold and duration need to be set" })
end

function tests.refuses_bad_turn_off_rules(home)
    for _, key in ipairs { "standbyAutoTurnOff", "autoTurnOff" } do
        for _, case in ipairs {
            { "powerThreshold", 9, 1002, " out of range (10 .. 368000)" },
            { "powerThreshold", 368001, 1002, " out of range (10 .. 368000)" },
            { "duration", 10, 1002, " must be bigger than 20 (seconds))" },
            { "duration", -6, 1002, " must be bigger than 20 (seconds))" }, -- unsigned, a multiple of 10
            { "duration", 25, 1000, " must be divisable by 10 (seconds)" },
            { "duration", tonumber("2147483648"), 1000, " must be divisable by 10 (seconds)" }, -- not -2^31
        } do
            t.refused(on_off.configure(home.standby_socket, { [key] = { enabled = true, [case[1]] = case[2] } }),
                { case[3], case[1], key .. "." .. case[1] .. case[4] })
        end
        t.refused(on_off.configure(home.standby_socket, { [key] = {} }), { 1009, "enabled", "enabled not present" })
        t.ok(on_off.configure(home.lamp.unit, { [key] = {} }))

        okusim.put("control_list", u32(1) .. u32(16) .. u32(home.socket.id))
        lu.assertNil(on_off.configuration(home.socket)[key])
        t.refused(on_off.configure(home.socket, { [key] = {} }), { 3005, key, "no valid " .. key
            .. " found (controlItem) (this is the case after reboots for plugsocket, that were never connected)" })
        t.refused(on_off.configure(home.standby_socket, { [key] = {} }), { 3005, key, "no " .. key
            .. " found (control) (this is the case after reboots for plugsockets, that were never connected)" })
        okusim.sample()
    end
end

-- The duration is unsigned: beyond 2^31 too it is a number of seconds. (2^31 + 512 is also a float's.)
function tests.a_duration_beyond_2_to_31_is_sent_as_it_is(home)
    local socket, seconds = home.standby_socket, tonumber("2147484160")
    for _, key in ipairs { "standbyAutoTurnOff", "autoTurnOff" } do
        t.ok(on_off.configure(socket, { [key] = { enabled = true, powerThreshold = 10, duration = seconds } }))
        t.sent(rule(socket, 5, 10, seconds))
        lu.assertEquals(on_off.configuration(socket)[key].duration, seconds - 2 ^ 32) -- shown as a signed integer
    end
end

function tests.a_failed_send_ends_the_steps(home)
    local everything = {
        active = true, lockedDeviceApiEnabled = true, powerOnBehaviour = { modes = { "off" } },
        buttonLedEnabled = false, standbyAutoTurnOff = { enabled = false }, autoTurnOff = { enabled = false },
        noiseControl = {},
    }
    okusim.hold(true)
    for n, what in ipairs {
        "onOff", "onOff.lockedDeviceEnabled", "onOff.powerOnBehaviour.modes", "onOff.buttonLedEnabled",
        "onOff.standbyAutoTurnOff", "onOff.autoTurnOff", "noiseControl",
    } do
        okusim.fail("send", n)
        t.errors(on_off.configure(home.standby_socket, everything), { 4000, nil, "send " .. what .. " payload failed" })
        lu.assertEquals(#okusim.sent(), n - 1)
    end
end

return tests
