-- Four client processes list and write, without lockstep, while this one adds and deletes devices, and
-- other clients are killed while they hold the mutex.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

local CLIENTS = 4
local ROUNDS = math.max(sweep.emulated and 15 or 60, math.floor(sweep.long_run / 1000))
local CALLS_PER_ROUND = 5
local BUILDERS = { fixtures.socket, fixtures.lamp, fixtures.thermostat, fixtures.button, fixtures.blind }
local KILL_EVERY = 25 -- changes of the home
local ROUND_BITS = 2 ^ 16
local SWITCH_ON_OFF, PAYLOAD_SIZE = 15, 1464

local function finished(client)
    local mark = io.open(("%s/done-%d"):format(os.getenv("OKU_RUN_DIR"), client))
    return mark and mark:close()
end

-- The emulator does not pass robust mutex lists on to the kernel, so there no client is killed.
local function kill_a_client_that_holds_the_mutex()
    if sweep.emulated then
        return 0
    end
    local output = io.popen('exec "$OKU_LUA" tests/sweeps/contention_client.lua killed')
    lu.assertEquals(output:read("*a"), "locked")
    output:close()
    return 1
end

-- Each client's switch commands arrived whole, once, and in the order of its rounds.
local function check_arrivals(messages, socket)
    local next_round, faults = {}, {}
    for client = 1, CLIENTS do
        next_round[client] = 1
    end
    for _, message in ipairs(messages) do
        if message.type == 0 and message.code == SWITCH_ON_OFF then
            local state = bytes.number(message.data, 0, 4)
            local client, round = math.floor(state / ROUND_BITS), state % ROUND_BITS
            local expected = bytes.block(PAYLOAD_SIZE, { [0] = bytes.u32(state) })
            local whole = message.id == socket and message.data == expected
            if not whole or round ~= next_round[client] then
                local after = tostring(next_round[client])
                faults[#faults + 1] = ("client %s round %d after %s"):format(client, round, after)
            end
            next_round[client] = (next_round[client] or 0) + 1
        end
    end
    for client = 1, CLIENTS do
        faults[#faults + 1] = next_round[client] ~= ROUNDS + 1 and ("client %d sent %d"):format(client,
            next_round[client] - 1) or nil
    end
    return faults
end

function tests.no_deadlock_no_garbage_and_every_command_in_order(home)
    local outputs, messages, killed, changes = {}, {}, 0, 0
    local function collect()
        for _, message in ipairs(okusim.sent()) do
            messages[#messages + 1] = message
        end
    end
    okusim.sent()
    for client = 1, CLIENTS do
        -- The mark is set however the client ends.
        local command = '"$OKU_LUA" tests/sweeps/contention_client.lua %d %d %d 2>&1; : >"$OKU_RUN_DIR/done-%d"'
        outputs[client] = io.popen(command:format(ROUNDS, home.socket.id, client, client))
    end

    for client = 1, CLIENTS do
        repeat
            local id = 3000 + 10 * sweep.random(8)
            if okusim.get("device", { id = id }) then
                oku.delete_configurationDevice { UID = okusim.get("device", { id = id }).ain }
            else
                okusim.atomically(function() sweep.pick(BUILDERS)(id, "Passing " .. id) end)
            end
            changes = changes + 1
            if changes % KILL_EVERY == 0 then
                killed = killed + kill_a_client_that_holds_the_mutex()
                collect() -- the service keeps only so many
            end
        until finished(client)
    end

    for _, output in ipairs(outputs) do
        lu.assertEquals(output:read("*a"), "ok " .. ROUNDS * CALLS_PER_ROUND)
        output:close()
    end
    collect()
    lu.assertEquals(check_arrivals(messages, home.socket.id), {})
    lu.assertEquals(okusim.errors(), {})
    lu.assertTrue(killed > 0 or sweep.emulated, "no client was killed")
    sweep.report(("clients killed holding the mutex %d, clients"):format(killed), CLIENTS * ROUNDS * CALLS_PER_ROUND)
end

return tests
