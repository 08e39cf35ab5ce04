-- A thermostat with everything set up, one that waits to be adapted, and one of the simple kind.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

return function(home)
    local thermostat = fixtures.thermostat(140, "Nursery")
    local contact = fixtures.contact(540, "Nursery window")
    set("hkr", {
        id = thermostat.id, offset = -2, adaptive = 1, external_sensor = home.repeater.uid,
        range_lock = 1, range_minimum = 253, range_maximum = 48,
        [28] = bytes.u32(0) .. string.char(0, 1, 6, 128, 23, 31, 8, 128, 253), -- June to August
        [44] = bytes.u32(1) .. string.char(12, 23, 12, 128, 18, 2, 1, 128, 30), -- over Christmas
    })
    set("hkr_window_sensor", { thermostat = thermostat.uid, sensor = contact.unit.uid })
    home.configured_thermostat, home.paired_contact = thermostat, contact

    home.new_thermostat = fixtures.thermostat(141, "Guest room")
    set("hkr", { id = 141, valve_state = 5 })

    home.comet = fixtures.thermostat(142, "Cellar", { product_code = 0x60004 })
    set("hkr", { id = 142, installation = 255, steps = ("\255"):rep(5) })
end
