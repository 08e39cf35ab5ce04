-- LuaUnit, as the scripts that the suite runs load it: run.lua, and the clients that tests start, through support.
-- LuaUnit seeds its shuffling from the processor clock as it loads. Where integers are 32 bits, as on the router,
-- that seed passes 2^31 on a slow or emulated CPU and math.randomseed refuses it: the same seed, wrapped below 2^31,
-- is whole and in range on every host.
local randomseed = math.randomseed
math.randomseed = function(seed) randomseed(seed % 2 ^ 31) end -- luacheck: ignore 122
local lu = require "luaunit"
math.randomseed = randomseed -- luacheck: ignore 122
return lu
