local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local u16, u32 = bytes.u16, bytes.u32
local IDENT = "trg000001-00000099"
local tests = {}

local function request(home, items, keys)
    local all = { name = "New", targetTemplateUid = home.switch_template.uid, enabled = true, triggers = items }
    for key, value in pairs(keys or {}) do
        all[key] = value
    end
    return all
end

-- The create or edit command, whose refresh UUID is the one that was sent.
local function assert_sent_first(sent, pieces)
    pieces[845] = sent[1].data:sub(846, 861)
    lu.assertNotEquals(pieces[845], ("\0"):rep(16))
    lu.assertEquals(sent[1], t.command(0, 131, pieces, 864))
end

local function threshold(type, source, keys)
    keys.sourceUnitUid = source.uid
    return { type = type, threshold = keys }
end

-- Each item with the bytes of its event, and whether it is a state.
local function items(home)
    local socket, thermostat, lamp = home.socket, home.thermostat, home.lamp.unit
    local function measured(type, code, source, mask, value, keys)
        return { threshold(type, source, keys),
            { [0] = u32(code), [4] = source.uid, [24] = u16(mask), [28] = u32(value) }, true }
    end
    local function window(state, mask, value)
        return { { type = "windowState", windowState = state },
            { [0] = u32(4), [4] = "magicdev_window", [24] = u16(mask), [28] = u32(value) }, true }
    end
    local function call(type, code, telephony, remote, here)
        return { { type = type, telephony = telephony }, { [0] = u32(code), [4] = remote, [36] = here }, false }
    end
    local function filters(remote, ...)
        return { remoteNumberFilter = remote, suppressedRemoteNumberFilterEnabled = not remote,
            localNumberFilters = { ... } }
    end
    local function notify(type, code)
        return { { type = type, notifyEnabled = true }, { [0] = u32(code), [24] = u16(4), [28] = u32(1) }, false }
    end
    return {
        measured("temperature", 0, socket, 2, -25, { logic = "lessThan", temperature = -2.5 }),
        measured("power", 1, socket, 1, 5000, { logic = "greaterThan", power = 5000 }),
        measured("humidity", 2, home.display, 5, 100, { logic = "greaterOrEqual", humidity = 100 }),
        measured("onOff", 3, socket, 4, 1, { logic = "equal", onOffEnabled = true }),
        measured("alert", 4, home.contact.unit, 4, 0, { logic = "equal", alertEnabled = false }),
        measured("button", 4, home.button.unit, 4, 1, {}),
        measured("level", 5, lamp, 3, 40, { logic = "notEqual", level = 40 }),
        measured("setPointTemperature", 7, thermostat, 6, 41,
            { logic = "lessOrEqual", setPointTemperature = { mode = "temperature", celsius = 20.5 } }),
        measured("setPointTemperature", 7, thermostat, 4, 253,
            { logic = "equal", setPointTemperature = { mode = "off" } }),
        measured("thermostatBoost", 8, thermostat, 4, 1, { logic = "equal", thermostatSpecialModeEnabled = true }),
        measured("thermostatWindowOpen", 9, thermostat, 4, 0,
            { logic = "equal", thermostatSpecialModeEnabled = false }),
        measured("geofence", 17, home.home_registration, 4, 1, { logic = "equal", geofenceState = "entered" }),
        measured("geofence", 17, home.office_zone, 4, 0, { logic = "equal", geofenceState = "left" }),
        measured("illuminance", 18, home.motion_sensor.units[2], 7, 100000,
            { logic = "anyChange", illuminance = 100000 }),
        window("allClosed", 4, 0), window("someOpen", 5, 1), window("someClosed", 6, 1), window("allOpen", 4, 2),
        { { type = "daily", daily = { daysOfWeek = { "monday", "friday" }, time = 1439 } },
            { [0] = u32(6), [4] = "\34", [12] = u16(1439) }, false },
        { { type = "astronomicSunrise", astronomic = { daysOfWeek = { "sunday" }, offsetTime = -720 } },
            { [0] = u32(6), [4] = "\1", [8] = u32(1), [12] = u16(-720) }, false },
        { { type = "astronomicSunset", astronomic = { daysOfWeek = { "saturday" }, offsetTime = 720 } },
            { [0] = u32(6), [4] = "\64", [8] = u32(2), [12] = u16(720) }, false },
        call("telephonyAllCallsEnded", 10, {}),
        call("telephonyIncomingCallBegin", 11, filters("0301", "111", "222", "333"), "0301", "111,222,333"),
        call("telephonyIncomingCallMissed", 12, filters(nil, "111"), "SUPPRESSED", "111"),
        call("telephonyIncomingCallOnTam", 13, { telephoneAnsweringMachineUid = "TAM4" }, nil, "4"),
        call("telephonyOutgoingCallBegin", 14, filters("1", "2"), "1", "2"),
        call("telephonyCallEnded", 15, filters("1", "2"), "1", "2"),
        notify("notifyNoInternet", 19), notify("notifyNoTelephony", 20), notify("notifyLteFallback", 21),
        notify("notifySmartHomeWarning", 22),
    }
end

function tests.each_type_is_created_read_back_edited_switched_and_deleted(home)
    for _, case in ipairs(items(home)) do
        local item, event, is_state = unpack(case)
        okusim.next_ident(IDENT)
        lu.assertEquals(t.ok(oku.post_configurationTrigger(request(home, { item }, { cooldownTime = 86400 }))),
            { UID = IDENT })
        local sent = okusim.sent()
        event = bytes.block(100, event)
        local pieces = { [4] = IDENT, [24] = "New", [104] = u32(1), [108] = event, [792] = home.switch_template.uid,
            [812] = u32(86400) }
        pieces[608] = sent[1].data:sub(609, 792) -- the client library derives the conditions
        assert_sent_first(sent, pieces)
        lu.assertEquals(sent[2], t.command(0, 131, { [0] = u32(3), [4] = IDENT, [24] = "\1" }, 864))

        t.ok(oku.put_configurationTrigger { UID = IDENT, name = "Edited" })
        pieces[0], pieces[24] = u32(1), "Edited"
        assert_sent_first(okusim.sent(), pieces)

        t.ok(oku.put_overviewTrigger { UID = IDENT, enabled = false })
        item.isTypeStateDependent = is_state
        t.has(t.ok(oku.get_configurationTrigger { UID = IDENT }), {
            UID = IDENT, ain = IDENT, name = "Edited", enabled = false, cooldownTime = 86400, hysteresisTime = 0,
            logicOperator = "and", targetTemplateUid = home.switch_template.uid, triggers = { item },
        })

        okusim.sent()
        t.ok(oku.delete_configurationTrigger { UID = IDENT })
        t.sent(t.command(0, 131, { [0] = u32(2), [4] = IDENT }))
        t.refused(oku.get_overviewTrigger { UID = IDENT }, { 2001, "UID", "no valid trigger" })
    end
end

function tests.a_refused_creation_sends_nothing(home)
    local on = threshold("onOff", home.socket, { onOffEnabled = true })
    local notify = { type = "notifyNoInternet", notifyEnabled = true }
    local function daily(days, time)
        return { { type = "daily", daily = { daysOfWeek = days, time = time } } }
    end
    local function call(numbers)
        return { { type = "telephonyCallEnded", telephony = { localNumberFilters = numbers } } }
    end
    local NOT_A_STATE = "as at least one of the configured trigger-types is not state dependent"
    for _, case in ipairs {
        { { on }, { name = home.trigger.name }, 2006, "name",
            ("trigger with name '%s' already exists"):format(home.trigger.name) },
        { { on }, { targetTemplateUid = "x" }, 1000, "targetTemplateUid",
            "uid 'x' does not belong to a valid template" },
        { { on }, { cooldownTime = -1 }, 1002, "cooldownTime", "cooldownTime out of range (0 .. 86400)" },
        { { on }, { hysteresisTime = t.NAN }, 1002, "hysteresisTime", "hysteresisTime out of range (0 .. 86400)" },
        { { notify }, { hysteresisTime = 1 }, 2007, "hysteresisTime", "can't be set, " .. NOT_A_STATE },
        { { on, notify }, { logicOperator = "and" }, 2007, "logicOperator", "can't be set to 'and', " .. NOT_A_STATE },
        { { on, on }, {}, 1009, "logicOperator", "logicOperator not present" },
        { "text", {}, 1009, "triggers", "triggers is not a valid list" },
        { {}, {}, 2003, "triggers", "triggers list is empty, provide at least 1 item" },
        { { on, on, on, on, on, on }, {}, 2002, "triggers", "triggers list is only allowed to have up to 5 items" },
        { { on, 7 }, {}, 2004, "triggers[]", "triggers.item at index '1' not valid" },
        { { { type = "rain" } }, {}, 1000, "triggers.type", "'rain' is not a valid trigger type" },
        { { threshold("geofence", home.socket, { geofenceState = "left" }) }, {}, 1000, "sourceUnitUid",
            ("uid '%s' does not belong to a valid geofence registration"):format(home.socket.uid) },
        { { threshold("humidity", home.socket, {}) }, {}, 2007, "triggers.sourceUnitUid",
            ("unit with uid '%s' is not compatible with configured trigger-type 'humidity'"):format(home.socket.uid) },
        { { threshold("level", home.lamp.unit, { logic = "equal", level = 101 }) }, {}, 1002, "threshold.level",
            "threshold.level out of range (0 .. 100)" },
        { daily({ "monday" }, 1440), {}, 1002, "daily.time", "daily.time out of range (0 .. 1439)" },
        { { { type = "astronomicSunset", astronomic = { daysOfWeek = { "monday" }, offsetTime = 2 ^ 32 - 256 } } }, {},
            1002, "astronomic.offsetTime", "astronomic.offsetTime out of range (-720 .. 720)" }, -- not -256
        { daily({}, 0), {}, 2003, "daysOfWeek", "please provide at least on weekday in the list" },
        { daily({ "monday", true }, 0), {}, 1000, "daysOfWeek", "daysOfWeek item at index '1' is not a text" },
        { call { "1", {} }, {}, 1000, "localNumberFilters", "localNumberFilters item at index '1' is not a text" },
        { call { "1", "2", "3", "4" }, {}, 2002, "localNumberFilters",
            "please provide no more than 3 local numbers in the list" },
    } do
        t.refused(oku.post_configurationTrigger(request(home, case[1], case[2])), { unpack(case, 3) })
    end
end

function tests.a_creation_without_enabled_still_creates(home)
    local new = request(home, { { type = "notifyNoInternet", notifyEnabled = true } })
    new.enabled = nil
    local response = oku.post_configurationTrigger(new)
    t.errors(response, { 1009, "enabled", "enabled not present" })
    t.has(t.ok(oku.get_overviewTrigger(response[2])), { name = "New" })
end

function tests.waits_end_when_the_service_applies_nothing(home)
    okusim.hold(true)
    t.errors(oku.post_configurationTrigger(request(home, { { type = "notifyNoInternet", notifyEnabled = true } })),
        { 3012, "trigger", "internal timeout, trigger creation could not be finished in time and may be incomplete" })
    lu.assertEquals(okusim.slept(), 5000)
    t.ok(oku.put_configurationTrigger { UID = home.trigger.uid })
    t.logged("[shrest][pPut_configurationTrigger (N)][ERROR] no refreshed trigger found in time\n")
end

function tests.a_preset_trigger_is_listed_and_switched_but_not_configured(home)
    okusim.set("trigger", { ident = IDENT, name = "PAT_WINDOW_TRIGGER", kind = 3, owner = "pre1" })
    lu.assertNotEquals(t.find(t.ok(oku.get_overviewTriggers()), { uid = IDENT }).name, "PAT_WINDOW_TRIGGER")
    t.refused(oku.get_configurationTrigger { UID = IDENT }, { 2001, "UID", "no valid trigger" })
    t.refused(oku.put_configurationTrigger { UID = IDENT }, { 2001, "UID", "no valid trigger" })
    t.ok(oku.put_overviewTrigger { UID = IDENT, enabled = true })
    lu.assertTrue(t.ok(oku.get_overviewTrigger { UID = IDENT }).enabled)
    t.has(t.ok(oku.get_overviewTrigger { UID = home.trigger.uid }), { name = home.trigger.name })
end

function tests.a_configuration_offers_the_zones_of_the_registrations(home)
    local offered = t.ok(oku.get_configurationTrigger { UID = home.trigger.uid }).availableConfiguration
    lu.assertEquals(offered.geofenceRegistrationUids, { home.home_zone.uid, home.home_zone.uid, home.office_zone.uid })
end

function tests.capabilities_follow_what_the_home_has()
    local fixtures = require "okusim.fixtures"
    okusim.reset()
    okusim.setenv("CONFIG_TAM", "n")
    local always = { "daily", "astronomicSunrise", "astronomicSunset", "telephonyAllCallsEnded",
        "telephonyIncomingCallBegin", "telephonyIncomingCallMissed", "telephonyOutgoingCallBegin",
        "telephonyCallEnded", "telephonyNewFax", "notifyNoInternet", "notifyNoTelephony", "notifyLteFallback",
        "notifySmartHomeWarning" }
    local empty = t.ok(oku.get_configurationTriggerCapabilities())
    t.has(empty, { types = always, logicOperators = { "and", "or" } })
    lu.assertIs(empty.templateUids, t.EMPTY)

    local socket, contact = fixtures.socket(16, "Socket"), fixtures.contact(400, "Window")
    fixtures.blind(410, "Blind")
    okusim.set("geofence_registration", { ident = "reg1", zone = "zon1" })
    t.has(t.ok(oku.get_configurationTriggerCapabilities()), {
        types = { "temperature", "power", "onOff", "alert", "windowState", "level", "geofence", unpack(always) },
        powerUnitUids = { socket.uid }, alertUnitUids = { contact.unit.uid }, geofenceRegistrationUids = { "zon1" },
    })
end

return tests
