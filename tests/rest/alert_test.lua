local a = require "action_support"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local alert = require("interface")("alertInterface")
local u32 = require("okusim.bytes").u32

local tests = {}

local KEY = "thermostatDestinationUids"

function tests.alerts_by_state_and_unit_type(home)
    local unit = home.contact.unit
    lu.assertEquals(alert.overview(unit), { state = "valid", alerts = { "closed" }, lastAlertTime = fixtures.SEEN })
    for _, case in ipairs {
        { 513, 1, "open" }, { 514, 3, "open" }, { 514, 4, "none" }, { 515, 1, "motion" }, { 516, 2, "smoke" },
        { 516, 0, "none" }, { 517, 1, "gas" }, { 518, 1, "flood" }, { 519, 1, "glassBreak" }, { 520, 1, "vibration" },
        { 512, 1, "alert" }, { 281, 2, "obstacle" }, { 281, 3, "obstacle" }, { 281, 6, "none" }, { 281, 1 },
    } do
        okusim.set("etsi_unit", { id = unit.id, type = case[1] })
        okusim.set("alert", { id = unit.id, state = case[2] })
        lu.assertEquals(alert.overview(unit).alerts, case[3] and { case[3] } or t.EMPTY)
    end

    okusim.remove("alert", { id = unit.id })
    lu.assertEquals(alert.configuration(unit), { state = "unknown" })
    t.refused(alert.configure(unit, {}), { 1000, "alertInterface", "not a valid alert unit" })
    okusim.set("device", { id = unit.id, state = 1 })
    lu.assertEquals(alert.overview(unit), { state = "notConnected" })
end

function tests.a_blind_and_the_overview_take_no_configuration(home)
    local shown = alert.configuration(home.blind.unit)
    lu.assertNaN(shown.lastAlertTime)
    lu.assertNil(shown.destinationMode)
    t.ok(alert.configure(home.blind.unit, { destinationMode = "x" }))
    t.ok(alert.operate(home.contact.unit, { destinationMode = "x" }))
    t.sent()
end

function tests.an_alert_switches_no_blinds_and_never_toggles(home)
    local sensor, blind = home.motion_sensor.unit, home.blind.unit
    local request = {
        destinationMode = "units", destinationUids = { home.socket.uid }, controlMode = "on",
        switchDuration = { mode = "sensor" }, activePeriod = { mode = "permanent" },
    }
    t.ok(alert.configure(sensor, request))
    t.sent(a.action(sensor, 1, { 1, 1, 0 }, { home.socket }))
    local shown = alert.configuration(sensor)
    t.has(shown, request)
    lu.assertNotTableContains(shown.availableUnits, t.padded_uid(blind))
    lu.assertNil(shown.availableThermostats)

    t.refused(alert.configure(sensor, { destinationUids = { blind.uid }, controlMode = "toggle" }),
        { 1000, "destinationUids",
            "destinationUID " .. blind.uid .. " doesn't belong to a template or unit with onOff" },
        { 1000, "controlMode", "'toggle' is not a valid alertInterface.controlMode" })
    okusim.set("alert", { id = sensor.id, switch_to = 2 })
    lu.assertEquals(alert.configuration(sensor).controlMode, "unknown")
    t.ok(alert.configure(sensor, { [KEY] = "not read" }))
    t.sent(a.action(sensor, 1, { 2, 1, 0 }, { home.socket }))
end

-- The contact, coupled with two thermostats; its unchanged command 70; and a maker of commands 132.
local function coupled(home)
    local contact = home.contact.unit
    for _, thermostat in ipairs { home.thermostat, home.grouped_thermostat } do
        okusim.set("hkr_window_sensor", { thermostat = thermostat.uid, sensor = contact.uid })
    end
    return contact, a.action(contact, 0, { 0, 0, 0 }, {}), function(operation, thermostat)
        return t.command(thermostat.id, 132, { [0] = u32(operation) .. contact.uid }, 24)
    end
end

function tests.only_the_changes_of_couplings_are_sent(home)
    local contact, unchanged, change = coupled(home)
    local new, simple = fixtures.thermostat(880, "New"), fixtures.thermostat(881, "Simple", { product_code = 0x60004 })
    t.ok(alert.configure(contact, {}))
    t.sent(unchanged)
    t.ok(alert.configure(contact, { [KEY] = { t.padded_uid(home.thermostat), new.uid } }))
    t.sent(unchanged, change(1, new), change(2, home.grouped_thermostat))
    local shown = alert.configuration(contact)
    lu.assertItemsEquals(shown[KEY], { home.thermostat.uid, new.uid })
    lu.assertTableContains(shown.availableThermostats, new.uid)
    lu.assertNotTableContains(shown.availableThermostats, simple.uid)

    t.ok(alert.configure(contact, { [KEY] = {} }))
    lu.assertIs(alert.configuration(contact)[KEY], t.EMPTY)
end

function tests.a_bad_list_leaves_the_couplings_alone(home)
    local contact, unchanged = coupled(home)
    local uid, simple = home.thermostat.uid, fixtures.thermostat(881, "Simple", { product_code = 0x60005 })
    local no_text = { 1001, KEY, "thermostatDestinationUID not valid" }
    for _, case in ipairs {
        { uid, { 1001, KEY, "thermostatDestinationUids is not an array" } },
        { { 20 }, no_text }, { { uid, false }, no_text }, { { [2] = uid }, no_text },
        { { uid, simple.uid }, { 1000, KEY, "provided thermostatUID " .. simple.uid
            .. " does not belong to a valid thermostat unit with external sensor capability" },
            { 4000, KEY, "error getting UIDs from table" } },
    } do
        t.errors(alert.configure(contact, { [KEY] = case[1] }), unpack(case, 2))
        t.sent(unchanged)
    end
    t.refused(alert.configure(contact, { [KEY] = {}, destinationMode = "x" }),
        { 1000, "destinationMode", "'x' is not a valid destinationMode" })
end

function tests.only_an_empty_list_goes_on_after_a_failure(home)
    local contact, unchanged, change = coupled(home)
    local new = fixtures.thermostat(880, "New")
    local failed = "send alertInterface.thermostatDestinationUID payload %s failed"
    for _, case in ipairs {
        { 1, { new.uid }, "send alert payload failed" },
        { 2, { new.uid }, failed:format("add"), unchanged },
        { 3, { new.uid }, failed:format("delete"), unchanged, change(1, new) },
        { 2, {}, failed:format("delete"), unchanged, change(2, home.grouped_thermostat), change(2, new) },
    } do
        okusim.fail("send", case[1])
        t.errors(alert.configure(contact, { [KEY] = case[2] }), { 4000, nil, case[3] })
        t.sent(unpack(case, 4))
    end

    okusim.remove("device", { id = home.thermostat.id })
    t.errors(alert.configure(contact, { [KEY] = {} }), { 4000, KEY,
        "could not find valid unit for provided thermostatUID " .. home.thermostat.uid .. " for deletion" })
end

return tests
