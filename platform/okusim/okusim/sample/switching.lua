-- A socket with a standby rule that listens for claps, and a blind whose end positions are still to be set.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local records = require "okusim.records"
local u32 = bytes.u32

local function add_standby_rule(id, power, seconds)
    local list, at = records.get("control_list").raw, 0
    while bytes.number(list, at + 4, 4) > 0 do
        at = at + bytes.number(list, at + 4, 4)
    end
    local head = u32(1) .. u32(52) .. u32(id) .. u32(1)
    records.set("control_list", { [at] = head .. u32(1) .. u32(20) .. u32(5) .. u32(power) .. u32(seconds) .. u32(15) })
end

return function(home)
    home.standby_socket = fixtures.socket(70, "Television")
    add_standby_rule(70, 500, 60)
    records.set("micro", {
        id = 70, mode = 1, action = 2, signal_duration = 1000, lower = 2, upper = 64, on_signal = 1, intensity = 4,
    })

    home.new_blind = fixtures.blind(470, "Study blind")
    records.set("blind", { id = home.new_blind.unit.id, end_positions = 0 })
end
