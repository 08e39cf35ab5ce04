-- Stored timers, for fixtures and for the bytes that tests expect.
local bytes = require "okusim.bytes"
local set = require("okusim.records").set

local timers = {}

-- The four bytes of an entry: 24 bits of time, then the low byte. Apart, because time × 256 may
-- lie beyond what a float holds exactly.
function timers.entry(time, action, start, loop)
    return bytes.u24(time) .. bytes.u8(action * 32 + start * 4 + loop)
end

-- The fields of a timer command; `entries` is a list of { time, action, start, loop }.
function timers.fields(mode, state, entries)
    local words = {}
    for i, entry in ipairs(entries) do
        words[i] = timers.entry(unpack(entry))
    end
    return bytes.u32(mode) .. bytes.u16(state) .. bytes.u16(#entries) .. table.concat(words)
end

-- Stores the entries from index `first` on. The last leads to `last_next`, or else back to the first.
function timers.ring(first, entries, last_next)
    for i, entry in ipairs(entries) do
        local index = first + i - 1
        local next = i < #entries and index + 1 or last_next or first
        set("time_entry", { [0] = timers.entry(unpack(entry)), index = index, next = next })
    end
    return first
end

local SLOTS_AT = { simpleonoff = 12, blind = 30, hkr = 18 - 4 } -- a thermostat has only slot 1

-- Points a slot of a "simpleonoff", "blind" or "hkr" record at a ring.
function timers.slot(kind, id, mode, first, enabled)
    set(kind, { id = id, [SLOTS_AT[kind] + 4 * mode] = bytes.u16(first) .. bytes.u16(enabled) })
end

return timers
