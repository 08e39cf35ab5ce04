-- What the thermostat tests share.
local okusim = require "okusim"
local t = require "support"
local u32 = require("okusim.bytes").u32

-- Wednesday, 13 March 2024, 16:00 UTC: a multiple of 128 s, which a float holds to the second.
local support = { NOW = 1710345600 }

-- Gives the tests of a file the same day and zone.
function support.at_fixed_time(tests)
    for name, test in pairs(tests) do
        tests[name] = function(home)
            okusim.setenv("TZ", "UTC0")
            okusim.clock(support.NOW)
            test(home)
        end
    end
    return tests
end

function support.celsius(value)
    return { mode = "temperature", celsius = value }
end

-- The 16 bytes of a period: hour, day, month and year of its start and of its end, and its temperature.
function support.period(index, ...)
    return u32(index) .. string.char(...) .. "\0\0\0"
end

function support.unset_period(index)
    return support.period(index, 128, 128, 128, 128, 128, 128, 128, 128, 255)
end

function support.store_period(unit, index, ...)
    okusim.set("hkr", { id = unit.id, [28 + 16 * index] = support.period(index, ...) })
end

function support.start_holiday(unit)
    support.store_period(unit, 4, 0, 10, 3, 128, 0, 20, 3, 128, 30)
end

function support.get(unit, name)
    return t.ok(oku[name or "get_configurationUnit"] { UID = unit.uid }).interfaces.thermostatInterface
end

function support.put(unit, interface, name)
    return oku[name or "put_configurationUnit"] { UID = unit.uid, interfaces = { thermostatInterface = interface } }
end

return support
