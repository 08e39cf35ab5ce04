-- A socket, a blind and a thermostat with stored timers.
local fixtures = require "okusim.fixtures"
local timers = require "okusim.timers"

return function(home)
    home.timed_socket = fixtures.socket(160, "Aquarium")
    timers.slot("simpleonoff", 160, 0, timers.ring(1, { { 480, 1, 0, 1 }, { 1260, 0, 0, 0 } }), 1)
    timers.slot("simpleonoff", 160, 3, timers.ring(3, { { 15, 0, 5, 1 }, { 45, 1, 5, 2 } }), 0)

    home.timed_blind = fixtures.blind(162, "Bedroom blind")
    timers.slot("blind", 163, 5, timers.ring(5, { { 0, 7, 0, 3 }, { 30 * 4096 + 4095, 7, 1, 3 } }), 1)

    home.timed_thermostat = fixtures.thermostat(164, "Study")
    timers.slot("hkr", 164, 1, timers.ring(7, { { 1800, 1, 1, 1 }, { 2760, 0, 1, 0 } }), 1)
end
