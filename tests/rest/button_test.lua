-- The button, and with it the destinations and durations that it shares with the alert.
local a = require "action_support"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local button = require("interface")("buttonInterface")
local u16 = require("okusim.bytes").u16

local tests = {}

function tests.states_and_views(home)
    local key = home.configured_button.unit
    lu.assertEquals(button.overview(key), { state = "valid", lastEventTime = fixtures.SEEN })
    t.ok(button.operate(key, { controlMode = "off" }))
    t.sent()
    okusim.set("button", { id = key.id, time = 0 })
    lu.assertNaN(button.overview(key).lastEventTime)

    okusim.remove("button", { id = key.id })
    okusim.set("device", { id = home.socket.id, functions = fixtures.functions.button })
    lu.assertEquals(button.configuration(home.socket), { state = "unknown" })
    t.refused(button.configure(home.socket, {}), { 1000, "buttonInterface", "not a valid button unit" })
end

function tests.units_then_templates_then_disabled(home)
    local key, blind, template = home.button.unit, home.blind.unit, a.template(63100)
    local request = {
        destinationMode = "units", destinationUids = { blind.uid, t.padded_uid(home.light_group) }, controlMode = "off",
        switchDuration = { mode = "toggleBack", toggleBackTime = 1440 },
    }
    t.ok(button.configure(key, request))
    t.sent(a.action(key, 1, { 0, 2, 1440 }, { blind, home.light_group }))
    request.destinationUids[2] = home.light_group.uid
    t.has(button.configuration(key), request)

    t.ok(button.configure(key, { switchDuration = { mode = "toggleBack" } }))
    t.sent(a.action(key, 1, { 0, 2, 1440 }, { blind, home.light_group }))
    t.ok(button.configure(key, { controlMode = "toggle", switchDuration = { mode = "never read" } }))
    t.sent(a.action(key, 1, { 2, 0, 0 }, { blind, home.light_group }))
    lu.assertNil(button.configuration(key).switchDuration)

    t.ok(button.configure(key,
        { destinationMode = "templates", destinationUids = { template.uid }, controlMode = "x" }))
    t.sent(a.action(key, 1, { 1, 0, 0 }, { template }))
    lu.assertNil(button.configuration(key).controlMode)

    t.ok(button.configure(key, { destinationMode = "disabled", activePeriod = { mode = "permanent" } }))
    t.sent(a.action(key, 0, { 1, 0, 0 }, { template }))
    local shown = button.configuration(key)
    t.has(shown, { destinationMode = "disabled", destinationUids = { template.uid } })
    lu.assertNil(shown.activePeriod)
end

function tests.choices(home)
    local own, automatic = a.template(63100), a.template(63101, 1)
    local shown = button.configuration(home.button.unit)
    lu.assertTableContains(shown.availableTemplates, t.padded_uid(own))
    lu.assertNotTableContains(shown.availableTemplates, t.padded_uid(automatic))
    lu.assertTableContains(shown.availableUnits, t.padded_uid(home.socket))
    lu.assertTableContains(shown.availableUnits, t.padded_uid(home.blind.unit))
    lu.assertNotTableContains(shown.availableUnits, t.padded_uid(home.thermostat))
    lu.assertIs(shown.destinationUids, t.EMPTY)
end

function tests.stored_durations(home)
    local key = home.configured_button.unit
    for _, case in ipairs {
        { 2, 0, { mode = "permanent" } }, { 0, 30, { mode = "permanent", toggleBackTime = 30 } },
        { 1, 0, { mode = "sensor" } }, { 3, 0, { mode = "unknown" } },
    } do
        okusim.set("button", { id = key.id, switch_to = 1, action = case[1], timeout = case[2] })
        lu.assertEquals(button.configuration(key).switchDuration, case[3])
    end
end

function tests.a_damaged_list_keeps_each_uid_at_its_slot_and_needs_a_mode(home)
    local key, template = home.configured_button.unit, a.template(63100)
    okusim.set("button", {
        id = key.id, child_count = 255, [42] = u16(777) .. u16(0) .. u16(home.lamp.id) .. u16(template.id),
    })
    t.has(button.configuration(key), { destinationMode = "unknown",
        destinationUids = { home.porch_light.uid, [4] = home.lamp.uid, [5] = template.uid } })
    local from = "[shrest][get_configuration_destination (N)]"
    t.logged(from .. "[ERROR] could not find destinationDevice for id '777'",
        from .. ("[warning] invalid destination type set for button/sensor _%s_-_%s_"):format(key.name, key.uid),
        from .. ("[warning] Both units and templates are set as destination for button/sensor _%s_-_%s_")
            :format(key.uid, key.name))

    t.refused(button.configure(key, { destinationUids = 5 }),
        { 1009, "destinationMode", "destinationMode not present" },
        { 1009, "destinationMode", "no valid destinationMode is configured, please provide one" })
    t.ok(button.configure(key, { destinationMode = "units", destinationUids = { home.socket.uid } }))
    t.sent(a.action(key, 1, { 2, 0, 0 }, { home.socket }))
end

-- A list whose first slot is empty has the length 0, yet it holds the UIDs after the gap. Only a list without any
-- UID is shown as the empty-list marker.
function tests.a_list_that_starts_with_a_gap_keeps_its_uids(home)
    local key = home.configured_button.unit
    okusim.set("button", { id = key.id, child_count = 2, [40] = u16(0) .. u16(home.socket.id) })
    local uids = button.configuration(key).destinationUids
    lu.assertNotIs(uids, t.EMPTY)
    lu.assertEquals(uids, { [2] = home.socket.uid })
    okusim.set("button", { id = key.id, child_count = 2, [40] = u16(0) .. u16(0) })
    lu.assertIs(button.configuration(key).destinationUids, t.EMPTY)
end

function tests.refused_destinations(home)
    local key, socket, template, many = home.configured_button.unit, home.socket.uid, a.template(63100).uid, {}
    for i = 1, 50 do
        many[i] = socket
    end
    t.ok(button.configure(key, { destinationUids = many }))
    lu.assertEquals(#okusim.sent()[1].data, 1052)
    lu.assertEquals(button.configuration(key).destinationUids, many)
    many[51] = socket
    okusim.set("device", { id = home.offline_socket.id, state = 0 })
    local gone, unfit = "destinationUID %s doesn't belong to a valid unit or template",
        "destinationUID %s doesn't belong to a template or unit with onOff/blind"
    for _, case in ipairs {
        { socket, 1001, "destinationUids is not an array" },
        { many, 2002, "destinationUids is only allowed to have up to 50 items" },
        { {}, 2003, "destinationUids needs at least one UID" },
        { { socket, 16 }, 1001, "destinationUID not valid" },
        { { "nobody" }, 1000, gone:format("nobody") },
        { { home.offline_socket.uid }, 1000, gone:format(home.offline_socket.uid) },
        { { home.thermostat.uid }, 1000, unfit:format(home.thermostat.uid) },
        { { socket, template }, 1000, "destinationUids has mixed UIDs of templates and units" },
        { { template }, 1000, "destinationMode is set to units, but no valid unitUid was provided" },
        { { socket }, 1000, "destinationMode is set to templates, but no valid templateUid was provided", "templates" },
    } do
        t.refused(button.configure(key, { destinationUids = case[1], destinationMode = case[4] }),
            { case[2], "destinationUids", case[3] })
    end
    t.refused(button.configure(key, { destinationMode = "unitsx", controlMode = "x" }),
        { 1000, "destinationMode", "'unitsx' is not a valid destinationMode" })
end

function tests.refused_durations(home)
    local function put(duration, control)
        return button.configure(home.configured_button.unit,
            { controlMode = control or "on", switchDuration = duration })
    end
    t.refused(put {}, { 1009, "mode", "mode not present" })
    t.refused(put { mode = "toggleBack" }, { 1009, "toggleBackTime", "toggleBackTime not present" },
        { 1009, "switchDuration.toggleBackTime", "no valid toggleBackTime is configured, please provide one" })
    for _, time in ipairs { 0, 1441, unpack(t.UNFIT_NUMBERS) } do
        t.refused(put { mode = "toggleBack", toggleBackTime = time },
            { 1002, "switchDuration.toggleBackTime", "toggleBackTime out of range (1 .. 1440)" })
    end
    okusim.set("button", { id = home.configured_button.unit.id, switch_to = 1 })
    t.refused(put({ mode = "long" }, "toggleBack"),
        { 1000, "controlMode", "'toggleB' is not a valid buttonInterface.controlMode" },
        { 1000, "switchDuration.mode", "'long' is not a valid buttonInterface.switchDuration.mode" })
end

function tests.platform_failures(home)
    for _, case in ipairs {
        { "alloc", 1, nil, "buttonPaylod init failed" },
        { "alloc", 2, "destinationUids", "alert/button payload reinit fail" },
        { "send", 1, nil, "send button payload failed" },
    } do
        okusim.fail(case[1], case[2])
        t.refused(button.configure(home.button.unit, { destinationUids = { home.socket.uid } }),
            { 4000, case[3], case[4] })
    end
end

return tests
