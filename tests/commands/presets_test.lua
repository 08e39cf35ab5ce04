local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local u16, u32 = bytes.u16, bytes.u32
local IDENT = "pat000001-00000099"
local FLAGS = { "onoff", "thermostat", "wifi", "tam", "app_notification", "telephone" }
local tests = {}

local function succeeds(...)
    lu.assertEquals({ select("#", ...), ... }, { 1 })
end

local function remove_all(home)
    for kind in pairs(home.presets) do
        oku["RemovePreset" .. kind]()
    end
    okusim.sent()
end

local function record_counts()
    okusim.settle()
    return { #okusim.records("template"), #okusim.records("template_action"), #okusim.records("trigger"),
        #okusim.records("preset"), #okusim.records("device") }
end

local function assert_reads(kind, settings)
    local expected = {}
    for key, value in pairs(settings) do
        expected[key] = value
    end
    for _, flag in ipairs(FLAGS) do
        expected[flag] = settings[flag] and settings[flag] == 1
    end
    t.has(oku["GetPreset" .. kind](), expected)
end

local function window(phones, app, telephone, subject)
    return { geofence_registrations = phones, app_notification = app, telephone = telephone, subject = subject,
        phone_number = telephone == 1 and "030" or "", text = app == 1 and "Open" or "" }
end

function tests.each_kind_is_added_edited_switched_and_removed(home)
    local one, two = { home.home_registration.uid }, { home.second_home_registration.uid, home.home_registration.uid }
    local function at_home(phones, onoff, thermostat, wifi, tam)
        return { geofence_registrations = phones, onoff = onoff, thermostat = thermostat, wifi = wifi, tam = tam }
    end
    remove_all(home)
    local before, templates = record_counts(), { oku.GetTemplateList(), t.ok(oku.get_overviewTemplates()) }
    for _, case in ipairs {
        { "ComingHome", "COMING_HOME", at_home(one, 1, 0, 1, 0), at_home(two, 0, 1, 1, 1), at_home(two, 1, 0, 0, 0) },
        { "LeavingHome", "LEAVING_HOME", at_home(two, 1, 1, 1, 1), at_home(one, 0, 1, 0, 0) },
        { "LeavingOffice", "LEAVING_OFFICE", { geofence_registrations = one, delay = 600 },
            { geofence_registrations = two, delay = 0 } },
        { "WindowNotification", "WINDOW", window(one, 1, 0, "Window"), window(two, 1, 1, "Door"),
            window(two, 0, 1, "Hatch") },
        { "CallIndication", "CALL_INDICATION", { unit_identifiers = { home.socket.uid }, remote_number_filter = "" },
            { unit_identifiers = { home.lamp.unit.uid, home.socket.uid }, remote_number_filter = "030" } },
    } do
        local kind = case[1]
        lu.assertEquals(oku["GetPreset" .. kind](), {})
        for step = 3, #case do
            succeeds(oku[(step == 3 and "Add" or "Edit") .. "Preset" .. kind](case[step]))
            assert_reads(kind, case[step])
        end
        lu.assertEquals({ oku.GetTemplateList(), t.ok(oku.get_overviewTemplates()) }, templates)
        for _, active in ipairs { 0, 1 } do
            succeeds(oku["SetActivePreset" .. kind] { active = active })
            t.has(oku["GetPreset" .. kind](), { name = "PAT_" .. case[2] .. "_PRESET", active = active == 1 })
        end
        oku["RemovePreset" .. kind]()
        lu.assertEquals(record_counts(), before)
    end
    t.logged()
end

-- The sample's presets are laid out as the preset commands make them: the window preset's trigger begins with its
-- window event, and the call indication's trigger waits for an incoming call.
function tests.the_sample_presets_read_back_whole_and_active(home)
    local at_home = { home.home_registration.uid }
    for kind, settings in pairs {
        ComingHome = { geofence_registrations = at_home, onoff = 0, thermostat = 1, wifi = 0, tam = 0 },
        LeavingHome = { geofence_registrations = at_home, onoff = 0, thermostat = 1, wifi = 0, tam = 0 },
        LeavingOffice = { geofence_registrations = { home.office_registration.uid }, delay = 0 },
        WindowNotification = { geofence_registrations = at_home, app_notification = 1, telephone = 0,
            subject = "Window", text = "A window is open", phone_number = "" },
        CallIndication = { unit_identifiers = { home.lamp.unit.uid }, remote_number_filter = "" },
    } do
        assert_reads(kind, settings)
        t.has(oku["GetPreset" .. kind](), { active = true })
    end
    t.logged()
end

function tests.an_add_sends_template_scenario_trigger_record_and_action(home)
    remove_all(home)
    okusim.next_ident(IDENT)
    okusim.next_ident("trg1")
    local phone = home.office_registration.uid
    succeeds(oku.AddPresetLeavingOffice { geofence_registrations = { phone }, delay = 600 })
    local sent = okusim.sent()
    local heating, scenario = okusim.get("template", { id = sent[1].id }), okusim.get("template", { id = sent[2].id })
    local function create(template, name, mask, delay, member)
        return t.command(template.id, 79, { [0] = u32(1), [8] = "PAT_LEAVING_OFFICE_" .. name, [88] = u16(template.id),
            [100] = u32(mask), [105] = "\3" .. IDENT, [328] = u32(delay) .. "\1" .. member })
    end
    local left = bytes.block(32, { [0] = u32(17) .. phone, [24] = u16(4) })
    lu.assertEquals(sent, {
        create(heating, "THERMOSTAT", 4, 0, "magicdev_thermostat"),
        create(scenario, "SCENE", 2048, 600, heating.uid),
        t.command(0, 131, { [4] = "trg1", [24] = "PAT_LEAVING_OFFICE_TRIGGER", [104] = u32(1) .. left,
            [608] = u32(1) .. left, [792] = scenario.uid, [820] = u32(1) .. "\3" .. IDENT }, 864),
        t.command(0, 147, { [4] = IDENT, [24] = "PAT_LEAVING_OFFICE_PRESET", [104] = u32(3) .. scenario.uid,
            [128] = "trg1", [168] = heating.uid }, 228),
        t.command(heating.id, 57, { [0] = "\252\255\255\128\255" }),
    })

    local slots = sent[4].data:sub(109)
    local is_synced = require("probe.automation").is_synced
    lu.assertEquals({ is_synced(slots, 3), is_synced(bytes.patched(slots, { [100] = "x" }), 3), is_synced(slots, 1) },
        { 1, 0, 0 })
end

-- A template made for an action turned on has no data yet: it gets them although the texts are as stored.
function tests.an_action_turned_on_gets_its_data_although_no_text_changed(home)
    local settings = { geofence_registrations = { home.home_registration.uid }, app_notification = 1, telephone = 1,
        subject = "Window", text = "A window is open", phone_number = "" }
    succeeds(oku.EditPresetWindowNotification(settings))
    assert_reads("WindowNotification", settings)

    local phone_only = window({ home.home_registration.uid }, 0, 1, "Window")
    succeeds(oku.EditPresetWindowNotification(phone_only))
    assert_reads("WindowNotification", phone_only)
    okusim.sent()
    phone_only.app_notification = 1
    succeeds(oku.EditPresetWindowNotification(phone_only))
    local sent = okusim.sent() -- template, scenario, preset record, action
    lu.assertEquals({ #sent, sent[4].code, sent[4].data:sub(257, 262) }, { 4, 137, "Window" })
    assert_reads("WindowNotification", phone_only)
end

-- A preset record that finds no trigger of its preset is stored without it, and the edit goes on: the template that
-- it made gets its action.
function tests.an_edit_whose_trigger_is_gone_still_gives_its_new_template_an_action(home)
    local at_home = { home.home_registration.uid }
    local empty_slot = ("\0"):rep(20)
    for _, case in ipairs {
        { "ComingHome", { geofence_registrations = at_home, onoff = 1, thermostat = 1 }, { 79, 79, 147, 15 } },
        { "WindowNotification", window(at_home, 1, 1, "Window"), { 79, 79, 147, 137, 127 } },
    } do
        local kind, settings, codes = unpack(case)
        local preset = okusim.get("preset", { ident = home.presets[kind].uid })
        okusim.set("trigger", { ident = preset.children:sub(21, 40):gsub("%z+$", ""), owner = "another" })
        okusim.sent()
        succeeds(oku["EditPreset" .. kind](settings))
        local sent = okusim.sent()
        lu.assertEquals(t.map(sent, "code"), codes)
        lu.assertEquals({ sent[3].data:sub(129, 148), sent[#sent].id }, { empty_slot, sent[1].id })
        t.logged("[preset_lua][preset_lua_helper_common_add_or_edit_preset (N)][ERROR] no trigger found for preset\n")
    end
end

-- A refused set-up of the units ends the set-up, not the edit: the new filter still reaches the trigger, and the edit
-- fails.
function tests.a_refused_unit_set_up_still_rewrites_the_filter_and_fails(home)
    local settings = { unit_identifiers = { home.socket.uid }, remote_number_filter = "030" }
    local site = "[preset_lua][preset_lua_helper_call_indication_configure_template_onoff (N)][ERROR] "
    for _, case in ipairs {
        { 1, { 131 }, "error sending edit call onoff template children payload" },
        { 2, { 79, 131 }, "error sending edit call onoff template payload" },
        { 3, { 79, 15, 131 }, "error sending edit call switchbacktimer template payload" },
    } do
        local refused, codes, line = unpack(case)
        oku.EditPresetCallIndication { unit_identifiers = { home.lamp.unit.uid }, remote_number_filter = "" }
        okusim.sent()
        okusim.fail("send", refused)
        lu.assertEquals({ oku.EditPresetCallIndication(settings) }, { nil, "could not edit preset" })
        lu.assertEquals(t.map(okusim.sent(), "code"), codes)
        t.logged(site .. line)
        t.has(oku.GetPresetCallIndication(), { remote_number_filter = "030" })
    end
end

function tests.an_edit_survives_the_record_moving_while_it_waits(home)
    local settings = { geofence_registrations = { home.second_home_registration.uid }, onoff = 1, thermostat = 0 }
    okusim.at_lock(2, function()
        local record = okusim.get("preset", { ident = home.presets.ComingHome.uid })
        okusim.remove("preset", { ident = record.ident })
        okusim.set("preset", { ident = "takes its place", type = 9 })
        okusim.put("preset", record.raw)
    end)
    succeeds(oku.EditPresetComingHome(settings))
    assert_reads("ComingHome", settings)
end

-- A failure must be told from success, which gives a lone nil; a removal returns nothing, so its failure raises.
function tests.a_failure_gives_nil_and_a_message_and_a_failed_removal_raises(home)
    local phones = { home.home_registration.uid }
    lu.assertEquals({ oku.AddPresetComingHome { geofence_registrations = phones, onoff = 1 } },
        { nil, "could not create preset" })
    lu.assertEquals({ oku.EditPresetComingHome { geofence_registrations = phones } }, { nil, "could not edit preset" })
    lu.assertEquals({ oku.EditPresetLeavingOffice { geofence_registrations = { 1 } } },
        { nil, "list item is not a string" })
    t.sent()
    t.logged("[preset_lua][preset_lua_helper_create_coming_leaving (N)][ERROR] coming/leaving, preset already exists",
        "[preset_lua][preset_lua_helper_edit_coming_leaving (N)][ERROR] coming/leaving, no sub template set")
    okusim.fail("send", 1)
    lu.assertEquals({ oku.SetActivePresetComingHome { active = 1 } }, { nil, "could not switch preset" })
    okusim.fail("send", 1)
    lu.assertErrorMsgContains("oku_extiface_send_payload failed, errno: ", oku.RemovePresetComingHome)
end

-- A preset whose trigger is taken before its record is stored counts as made, and can be removed.
function tests.an_incomplete_preset_is_stored_so_that_it_can_be_removed(home)
    remove_all(home)
    local before = record_counts()
    okusim.next_ident(IDENT)
    okusim.next_ident("trg1")
    okusim.at_lock(4, function()
        okusim.settle()
        okusim.set("trigger", { ident = "trg1", owner = "another" })
    end)
    succeeds(oku.AddPresetLeavingOffice { geofence_registrations = { home.office_registration.uid } })
    lu.assertEquals(t.map(okusim.sent(), "code"), { 79, 79, 131, 147, 57 })
    lu.assertErrorMsgEquals("get preset leaving office, error getting helper struct", oku.GetPresetLeavingOffice)
    oku.RemovePresetLeavingOffice()
    oku.RemoveTrigger("trg1")
    lu.assertEquals(record_counts(), before)
end

function tests.an_edit_of_an_unreadable_preset_keeps_its_templates_and_mends_it_or_fails(home)
    local settings = window({ home.home_registration.uid }, 1, 1, "Window")
    oku.RemovePresetWindowNotification()
    okusim.fail("send", 6) -- the first action
    lu.assertEquals({ oku.AddPresetWindowNotification(settings) }, { nil, "could not create preset" })
    local templates = record_counts()[1]
    succeeds(oku.EditPresetWindowNotification(settings))
    assert_reads("WindowNotification", settings)
    lu.assertEquals(record_counts()[1], templates)

    oku.RemoveTrigger("trg000001-00000105")
    lu.assertEquals({ oku.EditPresetCallIndication { unit_identifiers = { home.socket.uid },
        remote_number_filter = "" } }, { nil, "could not edit preset" })
end

function tests.bad_calls_raise(home)
    remove_all(home)
    local six = { "a", "b", "c", "d", "e", "f" }
    t.raises("Expected exactly 1 arguments, but received 0", oku.AddPresetComingHome)
    t.raises("table 'unit_identifiers' is empty", oku.AddPresetCallIndication, { unit_identifiers = {} })
    t.raises("table 'geofence_triggers' has more than 4 items", oku.AddPresetWindowNotification,
        { geofence_registrations = six })
    t.raises("geofence_registration identifier invalid type", oku.AddPresetLeavingHome,
        { geofence_registrations = { 1 } })
    t.raises("Key 'subject' in table at not found or not convertable to string", oku.AddPresetWindowNotification,
        { geofence_registrations = { "a" } })
    t.raises("no preset found", oku.RemovePresetCallIndication)
    t.raises("no leaving office preset for edit found", oku.EditPresetLeavingOffice, {})
    lu.assertEquals(select("#", oku.SetActivePresetComingHome()), 0)
    t.logged("no leaving office preset found\n", "no preset found\n")
    okusim.set("box_master", { is_master = 0 })
    t.raises("presets only available on smarthome master", oku.AddPresetComingHome, {})
end

function tests.the_holiday_is_set_on_all_thermostats_and_cleared(home)
    local holiday = { temp = 32, starthour = 8, startday = 1, startmonth = 2, startyear = 27, endhour = 9, endday = 3,
        endmonth = 4, endyear = 27 }
    okusim.clock(1803859200) -- 1 March 2027
    t.has(oku.GetPresetThermostatHoliday(), { thermostat_available = true, dates_all_equal = false })
    oku.ActivatePresetThermostatHoliday(holiday)
    local sent = okusim.sent()
    lu.assertEquals(sent[#sent].data, u32(1) .. u32(1) .. "\8\1\2\27\9\3\4\27\32\0\0\0")
    holiday.enabled = 1
    lu.assertEquals(oku.GetPresetThermostatHoliday(),
        { thermostat_available = true, dates_all_equal = true, is_holiday_active = true, holiday = holiday })

    oku.RemovePresetThermostatHoliday()
    lu.assertEquals(oku.GetPresetThermostatHoliday().holiday.enabled, 0)
    lu.assertEquals(oku.GetHKR(home.configured_thermostat.id).Summertime.enabled, 1)
end

return tests
