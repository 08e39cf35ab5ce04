-- What the tests of alerts and buttons share.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local t = require "support"
local u32 = bytes.u32

local support = {}

function support.template(id, flags)
    return fixtures.template(id, "tmp" .. id, {}, { flags = flags })
end

-- An expected command 70: its mode, { state, action, timeout }, destinations, and further { [offset] = bytes }.
function support.action(unit, mode, control, destinations, pieces)
    local all = {
        [0] = u32(mode), [12] = u32(control[1]) .. u32(control[2]) .. u32(control[3]), [26] = bytes.u8(#destinations),
    }
    for i, destination in ipairs(destinations) do
        all[32 + 20 * i] = destination.uid
    end
    local command = t.command(unit.id, 70, all, 52 + 20 * #destinations)
    command.data = bytes.patched(command.data, pieces or {})
    return command
end

-- Bytes 28 to 51 of that command: four relative-to codes and their values.
function support.sun_times(codes, values)
    local head, tail = "", ""
    for i = 1, 4 do
        head, tail = head .. u32(codes[i]), tail .. bytes.u16(values[i])
    end
    return head .. tail
end

return support
