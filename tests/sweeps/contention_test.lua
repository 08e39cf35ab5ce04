-- Four client processes list and write, without lockstep, while this one adds and deletes devices.
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

local CLIENTS = 4
local ROUNDS = math.max(sweep.emulated and 15 or 60, math.floor(sweep.long_run / 1000))
local BUILDERS = { fixtures.socket, fixtures.lamp, fixtures.thermostat, fixtures.button, fixtures.blind }

local function finished(client)
    local mark = io.open(("%s/done-%d"):format(os.getenv("OKU_RUN_DIR"), client))
    return mark and mark:close()
end

function tests.no_deadlock_and_no_garbage(home)
    local outputs = {}
    for client = 1, CLIENTS do
        -- The mark is set however the client ends.
        local command = '"$OKU_LUA" tests/sweeps/contention_client.lua %d %d 2>&1; : >"$OKU_RUN_DIR/done-%d"'
        outputs[client] = io.popen(command:format(ROUNDS, home.socket.id, client))
    end

    for client = 1, CLIENTS do
        repeat
            local id = 3000 + 10 * sweep.random(8)
            if okusim.get("device", { id = id }) then
                oku.delete_configurationDevice { UID = okusim.get("device", { id = id }).ain }
            else
                okusim.atomically(function() sweep.pick(BUILDERS)(id, "Passing " .. id) end)
            end
        until finished(client)
    end

    for _, output in ipairs(outputs) do
        lu.assertEquals(output:read("*a"), "ok")
        output:close()
    end
    lu.assertEquals(okusim.errors(), {})
end

return tests
