-- This router, with both radios, and a second one with DECT alone, which is pairing.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

local function subscription(uid, state, device)
    return bytes.block(56, { [0] = uid, [20] = bytes.u32(state), [28] = bytes.u32(fixtures.SEEN), [32] = device })
end

return function(home)
    local pending, finished = ("\161"):rep(16), ("\178"):rep(16)
    set("box", { mac = fixtures.RADIO_BASE, dect = 1, zigbee = 1 })
    set("box", {
        mac = "\2\0\94\16\0\2", dect = 1, active_subscription = pending,
        subscriptions = subscription(pending, 1) .. subscription(finished, 3, home.repeater.uid),
    })
    set("matter_integration", { composed = 0 })
    home.radio_base = { serial = "02005E100001" }
    home.dect_base = { serial = "02005E100002", pending = ("A1"):rep(16), finished = ("B2"):rep(16) }
end
