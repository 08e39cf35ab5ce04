-- A contact that turns a light on for five seconds at night, and a button whose first key toggles it.
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set
local u16 = require("okusim.bytes").u16

return function(home)
    local light = fixtures.socket(230, "Porch light")
    home.porch_light = light

    home.configured_contact = fixtures.contact(630, "Porch window")
    set("alert", {
        id = home.configured_contact.unit.id, mode = 2, switch_to = 1, action = 2, timeout = 5,
        first_child = light.id, child_count = 1,
        [20] = u16(22 * 60) .. u16(6 * 60) .. "\255\255\255\255", [140] = "\255\255", -- on every date
    })

    home.configured_button = fixtures.button(232, "Porch")
    set("button", {
        id = home.configured_button.unit.id, mode = 1, switch_to = 2, first_child = light.id, child_count = 1,
    })
end
