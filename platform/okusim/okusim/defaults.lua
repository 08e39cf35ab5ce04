-- The defaults record of an empty home.
local bytes = require "okusim.bytes"

local HUES = { "red", "orange", "yellow", "lime", "green", "mint", "cyan", "azure", "blue", "violet", "pink", "rose" }

-- Twelve hues in three saturations. A lamp holds a hue 2 above, and a saturation 10 below, the offered one.
local palette = {}
for i, name in ipairs(HUES) do
    for _, saturation in ipairs { 240, 160, 80 } do
        local hue = (i - 1) * 30 + 5
        palette[#palette + 1] = bytes.block(30, {
            [0] = bytes.u16(hue), [2] = bytes.u8(saturation), [4] = bytes.u16(hue + 2), [6] = bytes.u8(saturation - 10),
            [7] = bytes.u8(255), [8] = bytes.u16(100 + i), [10] = name,
        })
    end
end

local temperatures = {}
for i, kelvin in ipairs { 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500 } do
    temperatures[i] = bytes.u16(kelvin)
end

return {
    rate = 30, co2 = 400, latitude = 48.25, longitude = 11.5,
    palette = table.concat(palette), color_temperatures = table.concat(temperatures),
}
