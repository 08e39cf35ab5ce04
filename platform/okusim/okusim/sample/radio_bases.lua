-- This router, with both radios, and a second one with DECT alone.
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

return function(home)
    set("box", { mac = fixtures.RADIO_BASE, dect = 1, zigbee = 1 })
    set("box", { mac = "\2\0\94\16\0\2", dect = 1 })
    set("matter_integration", { composed = 0 })
    home.radio_base = { serial = "02005E100001" }
    home.dect_base = { serial = "02005E100002" }
end
