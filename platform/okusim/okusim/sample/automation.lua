-- A template that switches a socket on, one that sets a thermostat, a scenario of both, and a trigger
-- that applies the scenario when a key is pressed.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"

local F = fixtures.functions

return function(home)
    home.switch_template = fixtures.template(61001, "Coffee", { home.socket },
        { apply_mask = 2 ^ 5, unit_mask = F.socket + F.on_off }, { [15] = bytes.u32(1) })
    home.heating_template = fixtures.template(61002, "Warm bathroom", { home.thermostat }, { apply_mask = 2 ^ 2,
        unit_mask = F.thermostat }, { [57] = bytes.block(13, { [0] = "\48\255\255\128\255", [12] = "\128" }) })
    home.scenario = fixtures.template(61003, "Morning", { home.switch_template, home.heating_template },
        { apply_mask = 2 ^ 11, metadata = '{"type":"generic","icon":3}' })
    home.trigger = fixtures.trigger("trg000001-00000001", "Get up", home.scenario, { { 4, home.button.unit.uid, 1 } })
end
