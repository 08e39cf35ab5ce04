-- run.lua FILE [LUAUNIT OPTIONS]: runs the tests in the table that FILE returns.
-- Each starts in the sample home, which it is given, and must leave the mutex free and no block behind.
package.path = "tests/?.lua;" .. package.path
local lu = require "seeded_luaunit"
local okusim = require "okusim"
require "liboku"

local suite = {}
for name, test in pairs(dofile(arg[1])) do
    suite["test_" .. name] = function()
        test(okusim.sample())
        lu.assertFalse(okusim.locked(), "the mutex is still held")
        lu.assertEquals(okusim.blocks(), 0, "live slab blocks")
    end
end
assert(next(suite), "no tests in " .. arg[1])

local name = arg[1]:match("([%w_]+)_test%.lua$")
_G["Test_" .. name] = suite
if lu.LuaUnit.run("--output", "text", select(2, ...)) ~= 0 then
    os.exit(1)
end
