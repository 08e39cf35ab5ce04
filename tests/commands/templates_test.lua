local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local u16, u32, u64 = bytes.u16, bytes.u32, bytes.u64
local tests = {}

function tests.a_template_is_created_edited_applied_and_deleted(home)
    local id, socket, lamp = oku.GetFreeTemplateID(), home.socket, home.lamp.unit
    lu.assertTrue(oku.GetFreeTemplateID() > id)
    oku.CreateTemplate(id, "New", 32, { socket.id, lamp.uid }, 3, '{"icon":2}', 30)
    t.sent(t.command(0, 79, { [0] = u32(1), [8] = "New", [88] = u16(id), [96] = u64(32), [105] = "\1",
        [126] = '{"icon":2}', [328] = u32(30) .. "\2" .. socket.uid, [353] = lamp.uid }, 376))
    local uid = oku.GetTemplate(id).UID
    t.has(oku.GetTemplate(uid), { ID = id, Name = "New", ApplyMask = 32, AutoCreate = 1, Metadata = '{"icon":2}',
        Delay = 30, IsLocalTemplate = 1, ChildDeviceIDs = { socket.id, lamp.id },
        ChildDeviceIdents = { socket.uid, lamp.uid }, ChildTriggerIdents = {} })

    local function edited(metadata, delay)
        return t.command(0, 79, { [0] = u32(2), [8] = uid, [32] = u64(32), [40] = "\1" .. metadata,
            [244] = u32(delay) .. "\1" .. socket.uid }, 276)
    end
    oku.EditTemplate(id, 32, { socket.id })
    oku.EditTemplateMetadata(id, '{"type":"coming"}')
    t.sent(edited('{"icon":2}', 0), edited('{"type":"coming"}', 0))

    oku.SetSwitchOnOff(id, 1)
    okusim.sent()
    oku.SetSwitchBackTimer(id, 5)
    lu.assertEquals(t.ok(oku.get_configurationTemplate { UID = uid }).template.interfaces.onOffInterface,
        { controlMode = "on", switchDuration = { mode = "toggleBack", toggleBackTime = 5 } })
    oku.ApplyTemplate(id)
    oku.DeleteTemplate(uid)
    t.sent(t.command(id, 134, { [0] = u16(5) }), t.command(id, 79, { [0] = u32(4), [8] = uid }, 28),
        t.command(id, 8, { [0] = u32(4) }))
    lu.assertEquals({ select("#", oku.GetTemplate(id)), oku.GetSimpleOnOff(socket.id).State }, { 0, 1 })
end

-- The flags and the delay count only as Lua numbers. A text, numeric or not, is left out: the created template's flags
-- and delay are 0, the edited one keeps its flags and gets the delay 0.
function tests.flags_and_delay_given_as_texts_count_as_left_out(home)
    local id, socket = oku.GetFreeTemplateID(), home.socket
    local function created(flags, delay)
        return t.command(0, 79, { [0] = u32(1), [8] = "New", [88] = u16(id), [96] = u64(32), [105] = flags,
            [328] = u32(delay) .. "\1" .. socket.uid }, 356)
    end
    oku.CreateTemplate(id, "New", 32, { socket.id }, "1", nil, "30")
    t.sent(created("\0", 0))
    t.has(oku.GetTemplate(id), { AutoCreate = 0, Delay = 0 })

    local uid = oku.GetTemplate(id).UID
    local function edited(flags, delay)
        return t.command(0, 79, { [0] = u32(2), [8] = uid, [32] = u64(32), [40] = flags,
            [244] = u32(delay) .. "\1" .. socket.uid }, 276)
    end
    oku.EditTemplate(id, 32, { socket.id }, 1, nil, 45)
    t.sent(edited("\1", 45))
    t.has(oku.GetTemplate(id), { AutoCreate = 1, Delay = 45 })
    for _, text in ipairs { "2.5", "0", "30", "0x2d", " 30 ", "soon", "4294967296" } do
        oku.EditTemplate(id, 32, { socket.id }, text, nil, text)
        t.sent(edited("\1", 0))
        t.has(oku.GetTemplate(id), { AutoCreate = 1, Delay = 0 })
    end

    t.raises("bad argument #4 to '?' (integer expected, got number)", oku.EditTemplate, id, 32, {}, 2.5)
    t.raises("bad argument #7 to '?' (integer expected, got number)", oku.CreateTemplate, 0, "New", 32, {}, 1, "",
        4294967296)

    oku.DeleteTemplate(id)
    okusim.sent()
    for _, text in ipairs { "2.5", "1", "0x2d", "soon" } do
        oku.CreateTemplate(id, "New", 32, { socket.id }, text, nil, text)
        t.sent(created("\0", 0))
        t.has(oku.GetTemplate(id), { AutoCreate = 0, Delay = 0 })
        oku.DeleteTemplate(id)
        okusim.sent()
    end
end

function tests.actions_are_sent_and_shown(home)
    local id = home.switch_template.id
    for _, case in ipairs {
        { { "SetTamControl", 5, 7 }, { 130, { [0] = u16(5) .. "\1" } }, "TamControl", { TamBitmask = 5, State = 1 } },
        { { "SetDialHelperTarget", "**610" }, { 127, { [0] = "**610", [33] = "NULL" } }, "DialHelper",
            { Number = "**610", Description = "NULL" } },
        { { "SetHttpRequest", 3, "u", "h" }, { 111, { [0] = u32(3) .. "u", [260] = "h" } }, "HttpRequest",
            { method = 3, url = "u", headers = "h", body = "" } },
        { { "SetCustomNotification", 2, "a@b.c", ("s"):rep(201), "m" },
            { 137, { [0] = "a@b.c", [256] = ("s"):rep(200), [457] = "m", [1458] = "\2" }, 1459 },
          "CustomNotification", { Mail = "a@b.c", Subject = ("s"):rep(200), Text = "m", NotifyBitmask = 2 } },
        { { "SetTemplateMasterDevice", home.socket.id }, { 135, { [0] = home.socket.uid }, 20 }, "SwitchMaster",
            { Identifier = home.socket.uid } },
        { { "SetLevelPercentage", 40 }, { 110, { [0] = "\40", [4] = u32(1) } }, "LevelControl",
            { Level = 40, Type = 1, levelPercentage = 40 } },
    } do
        local call, command, key, shown = unpack(case)
        oku[call[1]](id, unpack(call, 2))
        t.sent(t.command(id, unpack(command)))
        lu.assertEquals(oku.GetTemplate(id)[key], shown)
    end
    lu.assertEquals(oku.GetTemplate(id).Switch,
        { SwitchOn = 1, SwitchBackTimerMinutes = 0, CountdownRule = { OnOff = 65535, Seconds = 65535 } })
end

function tests.shows_what_the_rest_interface_wrote(home)
    t.ok(oku.put_configurationTemplate { UID = home.switch_template.uid, template = {
        timer = { timerMode = "countdown", countdown = { mode = "turnOn", time = 2 } },
        interfaces = { colorControlInterface = { colorTemperature = 3000 } },
    } })
    local shown = oku.GetTemplate(home.switch_template.id)
    lu.assertEquals(shown.Switch.CountdownRule, { OnOff = 1, Seconds = 120 })
    t.has(shown.ColorControl, { current_mode = "temperature", currentmode = 4, temperature = 3000,
        supported_modes = 5 })
    t.has(oku.GetTemplate(home.heating_template.id).HKR, { TSOLL = 48, TSOLLShiftBy = -128, Heiztemp = 255 })
end

function tests.the_list_is_in_name_order_and_hides_bad_metadata(home)
    okusim.set("template", { id = home.scenario.id, metadata = '{"colour":1}' })
    local list = oku.GetTemplateList(1)
    lu.assertEquals({ #list, list[1].Name, list[2].Name, list[3].Name }, { 3, "Coffee", "Morning", "Warm bathroom" })
    t.has(list[2], { Metadata = "", ChildTemplateIdents = { home.switch_template.uid, home.heating_template.uid } })
    lu.assertNil(list[1].Switch)
end

function tests.backups_restore_a_device(home)
    oku.CreateBackupTemplates { home.thermostat.id }
    oku.UpdateBackupTemplates()
    t.sent(t.command(0, 79, { [0] = u32(6), [8] = "\1" .. home.thermostat.uid }, 29),
        t.command(0, 79, { [0] = u32(7) }, 8))
    local backup = oku.GetTemplateList()[1]
    lu.assertEquals({ backup.Name, backup.IsBackupTemplate, backup.HKR.TSOLL }, { "Bathroom", 1, 42 })
end

function tests.bad_input_is_refused(home)
    local id, crowd = home.scenario.id, {}
    for i = 1, 256 do
        crowd[i] = home.socket.id
    end
    t.raises("name/id error", oku.CreateTemplate, 59999, "New", 32, {})
    t.raises("template is present", oku.CreateTemplate, id, "New", 32, {})
    t.raises("device 9 nicht gefunden", oku.CreateTemplate, 0, "New", 32, { 9 })
    t.raises("ungueltiger devicecount 256", oku.CreateTemplate, 0, "New", 32, crowd)
    t.raises("ungueltiger devicecount 256", oku.EditTemplate, id, 32, crowd)
    t.raises("ungueltiger devicecount 256", oku.CreateBackupTemplates, crowd)
    t.raises("template not found", oku.ApplyTemplate, 60999)
    t.raises("DeleteTemplate id error", oku.DeleteTemplate, home.socket.id)
    for metadata, text in pairs {
        ["[1]"] = "metadata not json",
        ['{"icon":1' .. (" "):rep(190) .. "}"] = "metadata length>=200",
        ['{"icon":1,"%s":2}'] = "metadata unsupported key %s",
        ['{"type":"going"}'] = "metadata unsupported type value: going",
        ['{"icon":1.5}'] = "metadata no type or icon",
    } do
        t.raises(text, oku.EditTemplateMetadata, id, metadata)
    end
end

-- The parser frees its tree by recursion, so a text of any length could nest deep enough to overflow the stack.
function tests.metadata_over_2048_bytes_is_refused_without_being_parsed(home)
    local id = home.scenario.id
    for metadata, text in pairs {
        ["{" .. ("["):rep(2047)] = "metadata not json", -- 2048 bytes are parsed
        ["{" .. ("["):rep(2048)] = "metadata length>=200",
        [("["):rep(100000)] = "metadata not json",
    } do
        t.raises(text, oku.EditTemplateMetadata, id, metadata)
    end
end

-- The id travels in 16 bits and is not looked up, so a larger one would reach the template it wraps to.
function tests.template_actions_refuse_an_id_above_65535()
    for _, call in ipairs {
        { "SetSwitchBackTimer", 5 }, { "SetTamControl", 5, 7 }, { "SetHttpRequest", 3, "u" },
        { "SetDialHelperTarget", "**610" }, { "SetCustomNotification", 1, "a", "s", "m" },
    } do
        t.raises("ungueltige Device-ID 65536", oku[call[1]], 65536, unpack(call, 2))
    end
end

function tests.a_creation_waits_only_for_an_id_that_it_sent()
    okusim.hold(true)
    oku.CreateTemplate(0, "New", 32, {})
    oku.CreateTemplate(60500, "New", 32, nil)
    lu.assertEquals(okusim.slept(), 0)
    oku.CreateTemplate(60500, "New", 32, {})
    lu.assertEquals(okusim.slept(), 5000)
    t.logged("pCreateTemplate: no template & templateDevice found\n")
end

return tests
