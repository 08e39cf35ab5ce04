local lu = require "luaunit"
local okusim = require "okusim"
local fixtures = require "okusim.fixtures"
local t = require "support"
local u32 = require("okusim.bytes").u32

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
    for _, no_device in ipairs { "no such ain", {}, true, 2 ^ 32 + home.socket.id, t.NAN } do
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

return tests
