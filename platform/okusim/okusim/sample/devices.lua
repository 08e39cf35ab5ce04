-- One of every kind of device, and a group of each kind.
local fixtures = require "okusim.fixtures"

return function(home)
    home.socket = fixtures.socket(16, "Coffee machine")
    home.grouped_socket = fixtures.socket(17, "Reading light")
    home.offline_socket = fixtures.socket(18, "Garden pump", { state = 1 })
    home.thermostat = fixtures.thermostat(20, "Bathroom")
    home.grouped_thermostat = fixtures.thermostat(21, "Living room")
    home.repeater = fixtures.repeater(24, "Attic")
    home.button = fixtures.button(30, "Bedside")
    home.display = fixtures.display(40, "Hall")
    home.lamp = fixtures.lamp(400, "Desk lamp")
    home.grouped_lamp = fixtures.lamp(410, "Ceiling")
    home.blind = fixtures.blind(420, "Kitchen blind")
    home.grouped_blind = fixtures.blind(430, "Terrace blind")
    home.contact = fixtures.contact(440, "Bathroom window")
    home.smartmeter = fixtures.smartmeter(450, "Mains")
    home.motion_sensor = fixtures.motion_sensor(2000, "Stairs")

    home.light_group = fixtures.group(900, "Lights", "switchable", { home.grouped_socket, home.grouped_lamp.unit })
    home.blind_group = fixtures.group(901, "Blinds", "blind", { home.grouped_blind.unit })
    home.heating_group = fixtures.group(902, "Heating", "thermostat", { home.grouped_thermostat })
end
