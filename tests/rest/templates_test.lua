local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local u16, u32, u64 = bytes.u16, bytes.u32, bytes.u64
local tests = {}

local function uids(members)
    return t.map(members, "uid")
end

local function member_bytes(members)
    local all = bytes.u8(#members)
    for _, member in ipairs(members) do
        all = all .. bytes.padded(member.uid, 20)
    end
    return all
end

local function post(type, members, interfaces, timer)
    return oku.post_configurationTemplate { name = "New",
        template = { memberType = type, memberUnitUids = uids(members), interfaces = interfaces, timer = timer } }
end

local function configuration(uid)
    return t.ok(oku.get_configurationTemplate { UID = uid })
end

local function create_command(id, mask, members)
    return t.command(id, 79, { [0] = u32(1), [8] = "New", [88] = u16(id), [96] = u64(mask),
        [332] = member_bytes(members) })
end

local function edit_command(template, mask, members, metadata, delay)
    return t.command(template.id, 79, { [0] = u32(2), [8] = template.uid, [32] = u64(mask), [41] = metadata,
        [244] = u32(delay or 0), [248] = member_bytes(members) })
end

-- { member type, members, interface, its object, applyMask, the commands that follow the creation }
local function actions(home)
    local function heating(object, bit, ...)
        return { "thermostat", { home.thermostat }, "thermostatInterface", object, 2 ^ bit, ... }
    end
    local function set_point(object, byte, shift)
        return heating({ mode = "setPointTemperature", setPointTemperature = object }, 2,
            { 57, { [0] = bytes.u8(byte) .. "\255\255\128\255", [12] = bytes.u8(shift or -128) } })
    end
    local function special(mode, code, time)
        return heating({ mode = mode, specialModeTime = time }, 16,
            { 117, { [0] = u32(code) .. u32(time or 0), [12] = "\255" } })
    end
    local lamp = home.lamp.unit
    return {
        { "onOff", { home.socket, lamp }, "onOffInterface", { controlMode = "on",
            switchDuration = { mode = "toggleBack", toggleBackTime = 1440 } }, 2 ^ 5, { 15, { [0] = u32(1) } },
            { 134, { [0] = u16(1440) } } },
        { "onOff", { lamp }, "levelControlInterface", { mode = "increase", level = 10 }, 2 ^ 7,
            { 110, { [0] = "\10", [4] = u32(3) } } },
        { "blind", { home.blind.unit }, "levelControlInterface", { mode = "fixed", level = 100 }, 2 ^ 7,
            { 110, { [0] = "\100", [4] = u32(1) } } },
        { "onOff", { lamp }, "colorControlInterface", { colorTemperature = 3000 }, 2 ^ 5 + 2 ^ 9,
            { 108, { [0] = u32(2) .. u16(3000) } } },
        { "onOff", { home.light_group }, "groupInterface", { onOffMasterUnitUid = home.socket.uid }, 2 ^ 17,
            { 135, { [0] = home.socket.uid } } },
        { "trigger", { home.trigger }, "triggerInterface", { enabled = false }, 2 ^ 5, { 15, {} } },
        { "none", {}, "mainWifiInterface", { enabled = true }, 2 ^ 12, { 15, { [0] = u32(1) } } },
        { "none", {}, "guestWifiInterface", { enabled = false }, 2 ^ 13, { 15, {} } },
        { "none", {}, "dialHelperInterface", { destinationNumbers = { "**610", "**611" }, message = "Tea" }, 2 ^ 8,
            { 127, { [0] = "**610#611", [33] = "Tea" } } },
        { "none", {}, "telephoneAnsweringMachineInterface", { enabled = true,
            telephoneAnsweringMachineUids = { "TAM0", "TAM4" } }, 2 ^ 14, { 130, { [0] = u16(17) .. "\1" } } },
        { "none", {}, "httpRequestInterface", { method = "PUT", url = "u", header = "h", body = "b" }, 2 ^ 15,
            { 111, { [0] = u32(4) .. "u", [260] = "h", [516] = "b" } } },
        { "none", {}, "notificationInterface", { mode = "pushMail", recipient = "a@b.c", subject = "s",
            message = "m" }, 2 ^ 18, { 137, { [0] = "a@b.c", [256] = "s", [457] = "m", [1458] = "\2" } } },
        set_point({ mode = "temperature", celsius = 28 }, 56),
        set_point({ mode = "relative", relativeCelsius = -15 }, 255, -30),
        set_point({ mode = "comfort" }, 252),
        special("boost", 0, 14400), special("windowOpenMode", 2, 1), special("disableSpecialMode", 255),
    }
end

function tests.each_action_is_created_read_back_applied_and_deleted(home)
    for _, case in ipairs(actions(home)) do
        local type, members, key, object, mask = unpack(case)
        local uid = t.ok(post(type, members, { [key] = object })).UID
        local id = oku.GetTemplate(uid).ID
        local expected = { create_command(id, mask, members) }
        for i = 6, #case do
            expected[#expected + 1] = t.command(id, unpack(case[i]))
        end
        t.sent(unpack(expected))

        local shown = configuration(uid).template
        t.has(shown, { memberType = type, memberUnitUids = uids(members), isAutoCreated = false })
        t.has(shown.interfaces[key], object)

        t.ok(oku.post_overviewTemplate { UID = uid, triggerEvent = true })
        t.ok(oku.delete_configurationTemplate { UID = uid })
        t.sent(t.command(id, 79, { [0] = u32(4), [8] = uid }), t.command(id, 8, { [0] = u32(4) }))
        t.refused(oku.get_overviewTemplate { UID = uid }, { 2001, "UID", "no valid template found for given UID" })
    end
end

function tests.periods_are_stored_with_the_template(home)
    local unit = t.ok(oku.get_configurationUnit { UID = home.configured_thermostat.uid })
    local stored = unit.interfaces.thermostatInterface
    local object = { mode = "summerAndHolidayPeriods", summerPeriod = stored.summerPeriod,
        holidayPeriods = stored.holidayPeriods }
    local uid = t.ok(post("thermostat", { home.thermostat }, { thermostatInterface = object })).UID
    lu.assertEquals(configuration(uid).template.interfaces.thermostatInterface, object)
    lu.assertEquals(configuration(uid).applyType, { "thermostatOnOff", "thermostatHoliday" })
    t.has(oku.GetTemplate(uid).HKR.Summertime, { enabled = 1, startmonth = 6, endmonth = 8 })
end

function tests.each_timer_mode_reads_back_and_is_disabled(home)
    local week = { { time = 0, onOff = true }, { time = 60, onOff = false } }
    local sun = { enabled = true, turnOn = { mode = "offset", offsetTime = -60 },
        turnOff = { mode = "duration", durationTime = 30 } }
    for _, case in ipairs {
        { "daily", { turnOn = { time = 60 }, turnOff = { time = 120 } } },
        { "weekly", week },
        { "once", { mode = "turnOn", timestamp = 1800000000, switchDuration = { mode = "permanent" } } },
        { "random", { maxTurnOnOffDuration = 30, startDate = 1800000000, endDate = 1800086400, startTimePerDay = 1,
            endTimePerDay = 2 } },
        { "rhythmic", { onTime = 5, offTime = 10 } },
        { "countdown", { mode = "turnOff", time = 10 } },
        { "astronomic", { sunrise = sun } },
        { "weekly", { { time = 0, blind = "moveUp" }, { time = 60, blind = "moveDown" } }, "blind", home.blind.unit },
        { "weekly", { { time = 15, temperaturePreset = "comfort" } }, "thermostat", home.thermostat },
    } do
        local mode, object, type, member = unpack(case)
        local uid = t.ok(post(type or "onOff", { member or home.socket }, nil,
            { timerMode = mode, [mode] = object })).UID
        local timer = configuration(uid).template.timer
        lu.assertEquals(timer.timerMode, mode)
        t.has(timer[mode], object)

        t.ok(oku.put_configurationTemplate { UID = uid, template = { timer = { timerMode = "disabled" } } })
        lu.assertEquals(configuration(uid).template.timer.timerMode, "disabled")
        t.ok(oku.delete_configurationTemplate { UID = uid })
    end
end

function tests.an_edit_sends_what_differs_and_keeps_only_the_actions_that_it_wrote(home)
    local template, lamp = home.switch_template, home.lamp.unit
    t.ok(oku.put_configurationTemplate { UID = template.uid, delayTime = 604801,
        template = { memberUnitUids = { lamp.uid }, interfaces = { onOffInterface = { controlMode = "on" } } } })
    t.sent(t.command(template.id, 134, {}), edit_command(template, 2 ^ 5, { lamp }, nil, 604801))

    t.ok(oku.put_configurationTemplate { UID = template.uid, name = "Dusk",
        template = { timer = { sunSimulationMode = "sunset" } } })
    local shown = configuration(template.uid)
    t.has(shown, { name = "Dusk", delayTime = 604801 })
    lu.assertEquals(shown.template.timer.sunSimulationMode, "sunset")
    lu.assertEquals(shown.applyType, { "sunSimulation" })
end

-- A toggle does not switch back: a request that changes the switching gets its switch-back dropped, with a warning,
-- and each of the two payloads goes out only when it differs from the stored one. The object is read whole first.
function tests.an_on_off_action_drops_the_switch_back_of_a_toggle_and_sends_what_differs(home)
    local warning = "[shrest][put_configuration_template_onOffInterface (N)][warning] setting switchDuration.mode of "
        .. "template tmp%d to 'permanent', because of controlMode == toggle"
    local toggle_back = { mode = "toggleBack", toggleBackTime = 30 }
    for i, case in ipairs({
        { { [15] = u32(2), [134] = u16(0) }, { switchDuration = toggle_back }, {}, warning },
        { { [15] = u32(2) }, { switchDuration = toggle_back }, { { 134, {} } }, warning },
        { { [15] = u32(1), [134] = u16(0) }, { controlMode = "toggle", switchDuration = toggle_back },
            { { 15, { [0] = u32(2) } } }, warning },
        { { [15] = u32(2), [134] = u16(30) }, { switchDuration = toggle_back }, {} },
        { {}, { controlMode = "off" }, { { 15, {} }, { 134, {} } } },
    }) do
        local stored, object, commands, logged = unpack(case)
        local id = 61090 + i
        local template = fixtures.template(id, "Kettle " .. i, { home.socket }, { apply_mask = 2 ^ 5 }, stored)
        local expected = {}
        for k, command in ipairs(commands) do
            expected[k] = t.command(template.id, unpack(command))
        end
        expected[#expected + 1] = edit_command(template, 2 ^ 5, { home.socket })
        local interfaces = { onOffInterface = object }
        t.ok(oku.put_configurationTemplate { UID = template.uid, template = { interfaces = interfaces } })
        t.sent(unpack(expected))
        t.logged(logged and logged:format(id))
    end

    local template = fixtures.template(61099, "Lamp", { home.socket }, { apply_mask = 2 ^ 5 }, { [15] = u32(1) })
    t.refused(oku.put_configurationTemplate { UID = template.uid, template = { interfaces = { onOffInterface = {
        controlMode = "off", switchDuration = { mode = "toggleBack", toggleBackTime = 0 } } } } },
        { 1002, "template.onOffInterface.toggleBackTime", "toggleBackTime '0' out of range" })
    t.sent()
end

-- These actions are stored whole: a request that leaves one as stored sends nothing for it, yet keeps its bit.
function tests.a_stored_whole_action_goes_out_only_when_changed_and_only_where_the_template_has_it(home)
    local refusals = {
        dialHelperInterface = "template %s is not allowed to have a dialHelperInterface",
        telephoneAnsweringMachineInterface = "template '%s' is not allowed to have a telephoneAnweringMachineInterface",
        httpRequestInterface = "template '%s' is not allowed to have a httpRequestInterface",
        notificationInterface = "template '%s' is not allowed to have a notificationInterface",
    }
    local other = home.switch_template
    for _, case in ipairs(actions(home)) do
        local _, _, key, object, mask = unpack(case)
        if refusals[key] then
            local template = { uid = t.ok(post("none", {}, { [key] = object })).UID }
            template.id = oku.GetTemplate(template.uid).ID
            okusim.sent()
            t.ok(oku.put_configurationTemplate { UID = template.uid, template = { interfaces = { [key] = object } } })
            t.sent(edit_command(template, mask, {}))
            local field = "template->interfaces->" .. key:gsub("Answering", "Anwering")
            t.refused(oku.put_configurationTemplate { UID = other.uid, template = { interfaces = { [key] = object } } },
                { 2004, field, refusals[key]:format(other.uid) })
            t.ok(oku.delete_configurationTemplate { UID = template.uid })
            okusim.sent()
        end
    end
end

function tests.a_scenario_is_created_edited_and_applied(home)
    local members = { home.switch_template, home.heating_template }
    local uid = t.ok(oku.post_configurationTemplate { name = "New",
        scenario = { templateUids = uids(members), type = "coming", icons = { 6.5 } } }).UID
    local scenario = { id = oku.GetTemplate(uid).ID, uid = uid }
    local created = create_command(scenario.id, 2048, members)
    created.data = bytes.patched(created.data, { [105] = "\1", [126] = '{"type":"coming","icon":7}' })
    t.sent(created)
    lu.assertEquals(configuration(uid).scenario, { templateUids = uids(members), type = "coming", icons = { 7 } })

    t.ok(oku.put_configurationTemplate { UID = uid, scenario = { icons = {}, templateUids = { members[2].uid } } })
    local edited = edit_command(scenario, 2048, { members[2] }, '{"type":"coming"}')
    edited.data = bytes.patched(edited.data, { [40] = "\1" })
    t.sent(edited)

    t.ok(oku.post_overviewTemplate { UID = uid, triggerEvent = true })
    lu.assertEquals({ oku.GetHKR(home.thermostat.id).TSOLL, oku.GetSimpleOnOff(home.socket.id).State }, { 48, 0 })
end

-- Names are compared over the record's 80 bytes, which a stored name may fill without a NUL: a longer request
-- whose first 80 bytes equal it is that name, for the template itself unchanged and for another one in use.
function tests.a_template_name_is_compared_over_its_first_80_bytes(home)
    local template, other, full = home.switch_template, home.heating_template, ("n"):rep(80)
    okusim.set("template", { id = template.id, name = full })
    okusim.set("device", { id = template.id, name = full })
    t.ok(oku.put_configurationTemplate { UID = template.uid, name = full .. "x" })
    lu.assertEquals(t.map(okusim.sent(), "code"), { 79 })
    t.refused(oku.put_configurationTemplate { UID = other.uid, name = full .. "x" },
        { 2006, "name", ("template with name '%s' already exists"):format(full .. "x") })
end

function tests.a_refused_creation_sends_nothing(home)
    local on = { onOffInterface = { controlMode = "on" } }
    local crowd = {}
    for i = 1, 61 do
        crowd[i] = fixtures.socket(3000 + i, "Socket")
    end
    for _, case in ipairs {
        { { "lamp", {}, on }, 1000, "memberType", "'lamp' is not a valid memberType" },
        { { "onOff", { { uid = "x" } }, on }, 1000, "memberUnitUids", "'x' does not belong to a valid unit/trigger" },
        { { "onOff", { home.socket, { uid = {} } }, on }, 1000, "memberUnitUids",
            "memberUnitUids item at index '1' is not a text" },
        { { "onOff", { unpack(crowd, 1, 57) }, on }, 2002, "memberUnitUids",
            "too many memberUnits provided for template" },
        { { "onOff", { home.socket, home.thermostat }, on }, 2007, "memberUnitUids",
            "provided memberUnitUids-array contains mixture of onOff and other units, which is not allowed" },
        { { "blind", { home.socket }, on }, 2004, "memberUnitUids",
            "provided members are onOff-UIDs and do not fit set memberType" },
        { { "none", {}, on }, 2007, "interfaces", "memberType is set to 'none', but no valid interfaces found" },
        { { "none", {}, nil, {} }, 2007, "timer", "configured memberType 'none' does not allow for 'timer' to be set" },
        { { "onOff", {} }, 1009, "template", "neither 'timer' nor 'interfaces' table was provided" },
    } do
        t.refused(post(unpack(case[1], 1, 4)), { unpack(case, 2) })
    end

    local uid = home.switch_template.uid
    t.refused(oku.put_configurationTemplate { UID = uid, template = { memberUnitUids = uids(crowd), interfaces = on } },
        { 2002, "memberUnitUids", ("too many memberUnits provided for template -%s-"):format(uid) })
    t.refused(oku.post_configurationTemplate { name = "New", scenario = { templateUids = { uid, [3] = uid } } },
        { 1000, "templateUids", "templateUids item at index '1' is not a text" })
    t.refused(oku.post_configurationTemplate { name = home.scenario.name },
        { 2006, "name", "template with name 'Morning' already exists" })
    okusim.set("box_master", { is_master = 0 })
    t.refused(post("onOff", {}, on),
        { 3005, "template", "template create feature is only available on the smart home master" })

    okusim.set("box_master", { is_master = 1 })
    t.ok(oku.put_configurationTemplate { UID = uid, template = { memberUnitUids = uids { unpack(crowd, 1, 60) } } })
    lu.assertEquals(#configuration(uid).template.memberUnitUids, 60)
end

-- A blind template may be given the calendar mode but has no calendar of its own to write.
function tests.a_template_writes_no_calendar(home)
    local week = { { time = 0, blind = "moveUp" }, { time = 60, blind = "moveDown" } }
    local uid = t.ok(post("blind", { home.blind.unit }, nil, { timerMode = "weekly", weekly = week })).UID
    okusim.sent()
    t.refused(oku.put_configurationTemplate { UID = uid,
        template = { timer = { timerMode = "calendar", calendar = { name = "Holidays" } } } },
        { 1009, "timer", "missing timer configuration payload for timerMode 'calendar'" })
    t.has(configuration(uid).template.timer, { timerMode = "weekly", weekly = week })
end

function tests.a_refused_timer_or_interface_leaves_no_template(home)
    local before = t.ok(oku.get_overviewTemplates())
    local function dial(numbers)
        return { "none", {}, { dialHelperInterface = { destinationNumbers = numbers } } }
    end
    for _, case in ipairs {
        { { "onOff", { home.socket }, nil, { timerMode = "daily" } }, 1009, "timer",
            "missing timer configuration payload for timerMode 'daily'" },
        { { "onOff", { home.socket }, { levelControlInterface = { mode = "fixed", level = t.NAN } } }, 1002, "level",
            "level out of range (0 .. 100)" },
        { dial { "**1", {} }, 1000, "destinationNumbers", "destinationNumbers item at index '1' is not a text" },
        { dial { "**1", "2" }, 2004, "destinationNumbers",
            "provided destinationNumber '2' needs to be an internal number (starts with '**'), "
            .. "as you provided more than one number" },
        { { "none", {}, { httpRequestInterface = { url = ("x"):rep(256) } } }, 1004, "url",
            "provided url exceeds byte limit of 255" },
        { { "none", {}, { notificationInterface = { mode = "pushMail", recipient = "a@b." } } }, 1008, "recipient",
            "'a@b.' does not seem to be a valid e-mail adress" },
    } do
        t.errors(post(unpack(case[1], 1, 4)), { unpack(case, 2) })
        lu.assertEquals(t.ok(oku.get_overviewTemplates()), before)
    end
end

-- A group without its master, or a dial message that cannot be stored, keeps its error as the status and is passed
-- over: the rest is written, and the new template stays and is answered by its UID.
function tests.a_missing_master_or_a_refused_message_keeps_the_new_template(home)
    local on = { controlMode = "on" }
    for _, case in ipairs {
        { "onOff", { home.light_group }, { groupInterface = {}, onOffInterface = on }, 2 ^ 5 + 2 ^ 17,
            { 1009, "onOffMasterUnitUid", "onOffMasterUnitUid not present" }, { { 15, { [0] = u32(1) } }, { 134, {} } },
            { groupInterface = "", onOffInterface = "on" } },
        { "none", {}, { dialHelperInterface = { destinationNumbers = { "**610" }, message = ("x"):rep(51) } }, 2 ^ 8,
            { 1004, "message", "provided message has too many utf8 characters" }, {}, { dialHelperInterface = "" } },
    } do
        local response = post(unpack(case, 1, 3))
        t.errors(response, case[5])
        local uid = response[2].UID
        local id = oku.GetTemplate(uid).ID
        local expected = { create_command(id, case[4], case[2]) }
        for i, command in ipairs(case[6]) do
            expected[i + 1] = t.command(id, unpack(command))
        end
        t.sent(unpack(expected))

        local shown = configuration(uid).template.interfaces
        lu.assertEquals({
            groupInterface = shown.groupInterface and shown.groupInterface.onOffMasterUnitUid,
            onOffInterface = shown.onOffInterface and shown.onOffInterface.controlMode,
            dialHelperInterface = shown.dialHelperInterface and (shown.dialHelperInterface.message or ""),
        }, case[7])
        t.ok(oku.delete_configurationTemplate { UID = uid })
        okusim.sent()
    end
end

function tests.the_creation_wait_ends_when_the_service_applies_nothing(home)
    okusim.hold(true)
    t.errors(post("onOff", { home.socket }, { onOffInterface = {} }),
        { 3012, "template", "internal timeout, template creation could not be finished in time and may be incomplete" })
    lu.assertEquals(okusim.slept(), 5000)
end

function tests.capabilities_and_destinations_follow_what_the_home_has()
    okusim.reset()
    for _, feature in ipairs { "TAM", "WLAN", "WLAN_GUEST" } do
        okusim.setenv("CONFIG_" .. feature, "n")
    end
    local blind, lamp = fixtures.blind(400, "Blind").unit, fixtures.lamp(410, "Lamp").unit
    local capabilities = t.ok(oku.get_configurationTemplateCapabilities())
    t.has(capabilities, {
        applyTypes = { "level", "relayAutomatic", "relayManual", "relayAutomatic", "color", "dialHelper",
            "httpRequest", "customNotification" },
        blindLevelUnitUids = { blind.uid }, lampLevelUnitUids = { lamp.uid }, colorUnitUids = { lamp.uid },
    })
    lu.assertIs(capabilities.templateUids, t.EMPTY)

    local uid = t.ok(post("blind", { blind }, { levelControlInterface = { mode = "fixed", level = 1 } })).UID
    lu.assertEquals(configuration(uid).availableDestinations, { blindLevelUnitUids = { blind.uid } })
end

function tests.member_types_have_exported_names()
    local name = require("probe.automation").member_type_name
    lu.assertEquals({ name(0), name(1), name(2), name(3), name(4), name(5) },
        { "none", "onOff", "blind", "thermostat", "trigger", "unknown" })
end

return tests
