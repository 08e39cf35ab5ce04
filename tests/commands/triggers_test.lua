local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local u16, u32 = bytes.u16, bytes.u32
local IDENT = "trg000001-00000099"
local tests = {}

local function trigger(home, keys)
    keys.name, keys.target_template_identifier = "New", home.scenario.uid
    return keys
end

local function sunset()
    return { type = 6, time = { weekday = 34, trigger_time_type = 2, offset_time = -30 } }
end

local function call()
    return { type = 11, telephony = { remote_number_filter = "030", local_number_filter = "1,2" } }
end

function tests.a_single_trigger_is_added_edited_switched_and_removed(home)
    okusim.next_ident(IDENT)
    local new = trigger(home, sunset())
    new.cooldown = 60.9
    lu.assertEquals(oku.AddTrigger(new), IDENT)
    local pieces = { [4] = IDENT, [24] = "New", [104] = u32(1), [108] = u32(6) .. "\34\0\0\0" .. u32(2) .. u16(-30),
        [792] = home.scenario.uid, [812] = u32(60) }
    t.sent(t.command(0, 131, pieces, 864))
    t.has(oku.GetTrigger(IDENT), { identifier = IDENT, UID = IDENT, name = "New", cooldown = 60, hysteresis = 0,
        type = 6, time = sunset().time, type_is_state_dependent = false,
        target_template_identifier = home.scenario.uid })
    lu.assertEquals(t.ok(oku.get_configurationTrigger { UID = IDENT }).triggers[1].astronomic,
        { daysOfWeek = { "monday", "friday" }, offsetTime = -30 })

    lu.assertEquals(oku.EditTrigger(IDENT, trigger(home, call())), IDENT)
    pieces[0], pieces[108], pieces[144], pieces[812] = u32(1), u32(11) .. "030", "1,2", nil
    oku.SetTriggerActive(IDENT, 257)
    t.has(oku.GetTrigger(IDENT), { active = 1, telephony = call().telephony })
    oku.RemoveTrigger(IDENT)
    t.sent(t.command(0, 131, pieces, 864), t.command(0, 131, { [0] = u32(3), [4] = IDENT, [24] = "\1" }, 864),
        t.command(0, 131, { [0] = u32(2), [4] = IDENT }, 864))
    lu.assertEquals(select("#", oku.GetTrigger(IDENT)), 0)
end

function tests.a_multiple_trigger_is_there_when_the_call_returns(home)
    local ident = oku.AddMultipleTrigger(trigger(home, { logic_operator = 1, triggers = { sunset(), call() } }))
    local shown = oku.GetMultipleTrigger(ident)
    lu.assertEquals({ shown.logic_operator, shown.triggers[1].time, shown.triggers[2].telephony },
        { 1, sunset().time, call().telephony })
    lu.assertEquals(select("#", oku.GetTrigger(ident)), 0)
    lu.assertNil(t.find(oku.GetTriggerList(), { uid = ident }))
    lu.assertEquals(t.find(oku.GetMultipleTriggerList(1), { uid = ident }).triggers[2],
        { type = 11, type_is_state_dependent = false })

    okusim.slept()
    okusim.hold(true)
    lu.assertEquals(oku.EditMultipleTrigger(ident, trigger(home, { triggers = { call() } })), ident)
    lu.assertEquals(okusim.slept(), 5000)
    t.logged("pEditMultipleTrigger: no refreshed trigger found in time\n")
end

function tests.shows_what_the_rest_interface_wrote_but_no_preset_trigger(home)
    t.ok(oku.put_configurationTrigger { UID = home.trigger.uid,
        triggers = { { type = "windowState", windowState = "someOpen" } } })
    lu.assertEquals(oku.GetTrigger(home.trigger.uid).threshold,
        { source_device_identifier = "magicdev_window", change_direction_bitmask = 5, threshold = 1 })
    lu.assertEquals({ #oku.GetTriggerList(), #oku.GetMultipleTriggerList() }, { 1, 1 })
end

function tests.bad_triggers_are_refused(home)
    local function multiple(...)
        return trigger(home, { triggers = { ... } })
    end
    t.raises("Expected exactly one argument, but received 2", oku.AddTrigger, {}, {})
    t.raises("Expected exactly two arguments, but received 1", oku.SetTriggerActive, IDENT)
    t.raises("Expected exactly two arguments, but received 1", oku.EditMultipleTrigger, {})
    t.raises("Argument 1 not convertable to string", oku.EditTrigger, {}, {})
    t.raises("Key 'name' in table at argument 2 not found or not convertable to string", oku.EditTrigger, IDENT, {})
    t.raises("Key 'weekday' in table at argument 1 not found or not convertable to number", oku.AddTrigger,
        trigger(home, { type = 6, time = {} }))
    t.raises("table 'triggers' is empty", oku.AddMultipleTrigger, multiple())
    t.raises("table 'triggers' has more than 5 items", oku.AddMultipleTrigger, multiple(1, 2, 3, 4, 5, 6))
    t.raises("triggers.item at lua index 2 is not valid", oku.AddMultipleTrigger, multiple(call(), 2))
    okusim.fail("ident", 1)
    t.raises("internal error creating identifier for trigger", oku.AddTrigger, trigger(home, call()))

    okusim.initialised(false)
    t.raises("global_data not init", oku.GetTriggerList)
    lu.assertIsString(oku.AddMultipleTrigger(multiple(call())))
    lu.assertEquals(okusim.slept(), 0)
    t.sent()
end

return tests
