local lu = require "luaunit"
local okusim = require "okusim"
local fixtures = require "okusim.fixtures"
local t = require "support"
local bytes = require "okusim.bytes"
local u32 = bytes.u32

local tests = {}

function tests.switches_by_id_by_digits_and_by_ain(home)
    local socket = home.socket
    for i, device in ipairs { socket.id, tostring(socket.id), socket.uid } do
        lu.assertEquals(select("#", oku.SetSwitchOnOff(device, i % 2)), 0)
        t.sent(t.command(socket.id, 15, { [0] = u32(i % 2) }))
        lu.assertEquals(okusim.get("simpleonoff", { id = socket.id }).state, i % 2)
    end
    oku.SetSimpleOnOff(home.lamp.unit.id, 0)
    lu.assertEquals(okusim.get("simpleonoff", { id = home.lamp.unit.id }).state, 0)
end

function tests.only_a_template_needs_no_switch(home)
    oku.SetSwitchOnOff(home.thermostat.id, 1)
    t.sent()
    fixtures.device(63001, "Template")
    oku.SetSwitchOnOff(63001, 2)
    t.sent(t.command(63001, 15, { [0] = u32(2) }))
end

function tests.refuses_what_it_cannot_send(home)
    t.raises("SetSwitchOnOff ungueltige Device-ID 777", oku.SetSwitchOnOff, 777, 1)
    for _, no_device in ipairs { "no such ain", {}, true } do
        t.raises("SetSwitchOnOff ungueltige Device-ID 0", oku.SetSwitchOnOff, no_device, 1)
    end
    for _, state in ipairs(t.UNFIT_NUMBERS) do
        lu.assertErrorMsgContains("bad argument #2", oku.SetSwitchOnOff, home.socket.id, state)
    end
    okusim.fail("send", 1)
    t.raises("oku_extiface_send_payload failed, errno: 5", oku.SetSwitchOnOff, home.socket.id, 1)
    okusim.initialised(false)
    t.raises("!init", oku.SetSwitchOnOff, home.socket.id, 1)
end

function tests.a_setting_is_sent_only_when_it_changes(home)
    local id = home.socket.id
    for _, case in ipairs {
        { "SetSwitchLock", 4, 35, u32(65535) .. u32(4), "SwitchLock" },
        { "SetSwitchOptions", 1, 35, u32(1) .. u32(65535), "Options" },
        { "SetSimpleOnOffPowerOn", 0, 35, u32(0) .. u32(65535), "Options" },
        { "SetSwitchLEDState", 3, 17, u32(0) .. u32(3), "LEDState" },
    } do
        local name, value, code, fields, key = unpack(case)
        oku[name](id, value)
        oku[name](id, value)
        t.sent(t.command(id, code, { [0] = fields }))
        lu.assertEquals(oku.GetSwitch(id)[key], value)
        t.raises("ungueltige Device-ID 20", oku[name], home.thermostat.id, value)
    end
end

function tests.meters_are_reset_and_observed(home)
    local id = home.socket.id
    oku.ResetSwitchEnergyStat(id)
    oku.SetPowerObserve(id, 2, 5, 900, -1)
    t.sent(t.command(id, 41, { [5] = "\60" }), t.command(id, 124, { [0] = "\5\255", [4] = u32(300) .. u32(900) }))
    lu.assertEquals(oku.GetObserve(id), { ID = id, mode = 5, action = 255, duration = 300, limit = 900 })
    lu.assertEquals(oku.GetObserve(home.thermostat.id), {})

    t.raises("no device or no motion detector", oku.GetObserve, 777)
    t.raises("ungueltige Device-ID 20", oku.ResetSwitchEnergyStat, 20)
    t.raises("pSetPowerObserve kein PL7Y5 oder ungueltige Device-ID 20", oku.SetPowerObserve, 20, 1, 1, 1, 1)
    t.raises("pSetPowerObserve false Mode -1 > 3", oku.SetPowerObserve, id, -1, 1, 1, 1)
    t.raises("pSetPowerObserve false Action 256 > 255", oku.SetPowerObserve, id, 1, 1, 1, 256)
    lu.assertErrorMsgContains("duration out of range", oku.SetPowerObserve, id, 1, 71582789, 1, 1)
end

local function rule(id, ...)
    local fields = ""
    for _, word in ipairs { id, 1, ... } do
        fields = fields .. u32(word)
    end
    return t.command(id, 37, { [0] = fields }, 36)
end

function tests.a_socket_has_one_switch_off_rule()
    local id = fixtures.socket(700, "Socket", { version = "4.31" }).id
    oku.SetSwitchStandbyOffRule(id, 500, 60)
    lu.assertEquals(oku.GetSwitchStandbyOffRule(id), { ID = id, Power = 500, Seconds = 60 })
    oku.SetSwitchOverloadOffRule(id, 500000, 20)
    t.sent(rule(id, 1, 20, 5, 500, 60, 15), rule(id, 1, 20, 4, 500000, 20, 15))
    lu.assertEquals(oku.GetSwitchOverloadOffRule(id),
        { ID = id, Power = 500000, Seconds = 20, hasSwitchOverloadSupport = 1 })
    lu.assertEquals(oku.GetSwitchStandbyOffRule(id), { ID = id, Power = 65535, Seconds = 65535 })

    for _, seconds in ipairs { 10, 25, 21610, -20 } do
        t.raises("ungueltiger seconds value " .. seconds, oku.SetSwitchStandbyOffRule, id, 0, seconds)
    end
    t.raises("ungueltiger power value 9", oku.SetSwitchStandbyOffRule, id, 9, 0)
    okusim.set("device", { id = id, version = "4.30" })
    t.raises("switch overload not supported", oku.SetSwitchOverloadOffRule, id, 0, 0)
end

function tests.a_countdown_goes_to_the_group_of_a_member(home)
    oku.SetSwitchCountdownRule(home.grouped_socket.id, 1, 600)
    oku.SetSwitchCountdownRule(home.blind.unit.id, 1, 600)
    local group = home.light_group.id
    t.sent(rule(group, 2, 1, 3, 0, 600, 15, 1))
    lu.assertEquals(oku.GetSimpleOnOffCountdownRule(group), { ID = group, OnOff = 1, Seconds = 600 })
    t.raises("ungueltige Device-ID 20", oku.SetSwitchCountdownRule, home.thermostat.id, 1, 600)
end

-- What a unit without a device record is sent goes out without a record, and names the unit in its payload only.
function tests.countdowns_reach_units_without_a_device_record()
    local id, template = fixtures.socket(700, "Socket").id, 63500
    okusim.remove("device", { id = id })
    local function unaddressed(message)
        message.id = 0
        return message
    end
    local function countdown(unit, action, seconds)
        return unaddressed(rule(unit, 2, 1, 3, 0, seconds, 15, action))
    end

    oku.SetSwitchCountdownRule(id, 1, 600)
    oku.SetSwitchCountdownRule(template, 0, 60)
    t.sent(countdown(id, 1, 600), countdown(template, 0, 60))
    lu.assertEquals(oku.GetSwitchCountdownRule(id), { ID = id, OnOff = 1, Seconds = 600 })

    lu.assertNil(oku.SetSwitchTypeTimer(id, "countdown", { enabled = 1, Calname = "Cal",
        { action = 0, start = 5, loop = 0, time = 90 } }))
    t.sent(countdown(id, 0, 90), t.command(0, 11, { [0] = u32(id) .. "Cal" }))
    lu.assertEquals(oku.GetSwitchCountdownRule(id), { ID = id, OnOff = 0, Seconds = 90 })

    lu.assertNil(oku.DisableSwitchTimer(id))
    t.sent(countdown(id, 0, 0), t.command(0, 11, {}))
    lu.assertEquals(oku.GetSwitchCountdownRule(id).Seconds, 0)
end

function tests.a_damaged_control_list_ends_the_walk(home)
    local id = home.socket.id
    local countdown = bytes.block(36, { [0] = u32(2), [16] = u32(60) })
    for _, case in ipairs {
        { u32(1) .. u32(52) .. u32(id) .. u32(2 ^ 31) .. countdown, 60 },
        { u32(1) .. u32(16) .. u32(id) .. u32(1) .. countdown, 65535 }, -- the item lies beyond its control
        { u32(1) .. u32(0) .. u32(1) .. u32(0), 65535 },
        { u32(1) .. u32(-16) .. u32(id) .. u32(1) .. countdown, 65535 },
    } do
        okusim.put("control_list", case[1])
        lu.assertEquals(oku.GetSwitchCountdownRule(id).Seconds, case[2])
    end
end

return tests
