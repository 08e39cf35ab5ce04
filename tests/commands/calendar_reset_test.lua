local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local tests = {}

function tests.takes_the_calendars_of_local_switches(home)
    for _, socket in ipairs { home.socket, fixtures.socket(20001, "Remote") } do
        t.ok(oku.put_configurationUnit { UID = socket.uid,
            timer = { timerMode = "calendar", calendar = { name = "Work" } } })
    end
    okusim.sent()
    lu.assertEquals(select("#", oku.ResetSwitchCalTimer()), 1)
    t.sent(t.command(16, 11, { [0] = bytes.u32(16) }), t.command(16, 16, { [0] = bytes.u32(7) }, 8))
    t.has(oku.GetSwitchTimer(16), { Calname = "", EnabledTimer = "" })

    okusim.remove("smarthome_defaults")
    lu.assertEquals(select("#", oku.ResetSwitchCalTimer()), 0)
end

return tests
