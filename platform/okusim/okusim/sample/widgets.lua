-- A wall display with a switch and a thermostat on its first screen.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

return function(home)
    home.widget_display = fixtures.display(44, "Kitchen")
    for _, widget in ipairs { { 8, 3, "Coffee", home.socket }, { 4, 1, "Bathroom", home.thermostat } } do
        local position, mode, name, unit = unpack(widget)
        set("buttonwidgets", {
            id = 44, screen = 1, position = position, mode = mode, name = name,
            item_count = 1, items = bytes.u16(unit.id), uid_count = 1, uids = unit.uid,
        })
    end
    set("zelbutton", { id = 44, default_screen = 1 })
end
