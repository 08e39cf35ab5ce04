-- What the sweeps share. They start from the valid calls in tests/calls/. OKU_SWEEP_CALLS makes them
-- run until they have made that many calls, and OKU_SWEEP_SEED picks other random choices.
local okusim = require "okusim"

local sweep = {
    long_run = tonumber(os.getenv("OKU_SWEEP_CALLS")) or 0,
    emulated = os.getenv("OKU_EMULATOR") ~= "",
    calls_made = 0,
    -- What the hostile values' metamethods raise. The library passes a host's error on unchanged.
    HOSTILE_ERROR = "a hostile metamethod",
}

-- Our own generator: math.random shares its state with the library, and differs between targets.
-- It is state × 16807 mod 2^31-1, worked in bytes, least significant first: where numbers are floats
-- they hold integers exactly only up to 2^24, and every step here stays below that.
local MULTIPLIER, BYTES = 16807, 4

local function to_bytes(value)
    local digits = {}
    for i = 1, BYTES do
        digits[i] = value % 256
        value = (value - digits[i]) / 256
    end
    return digits
end

local state = to_bytes((tonumber(os.getenv("OKU_SWEEP_SEED")) or 20101) % 2147483647)

local function next_state()
    local product, carry = {}, 0
    for i = 1, BYTES do
        local digit = state[i] * MULTIPLIER + carry
        product[i] = digit % 256
        carry = (digit - product[i]) / 256
    end
    -- 2^31 ≡ 1: the bits from 31 up are added to the 31 below them, once more for a carry into bit 31.
    local high = math.floor(product[BYTES] / 128) + carry * 2
    product[BYTES] = product[BYTES] % 128
    while high > 0 do
        for i = 1, BYTES do
            local digit = product[i] + high
            product[i] = digit % 256
            high = (digit - product[i]) / 256
        end
        high = math.floor(product[BYTES] / 128)
        product[BYTES] = product[BYTES] % 128
    end
    state = product
end

-- The state modulo `limit`, four bits at a time, so that no step exceeds 2^24.
local LIMIT = 2 ^ 20
local function state_modulo(limit)
    assert(limit >= 1 and limit <= LIMIT, "a random choice among more than 2^20")
    local rest = 0
    for i = BYTES, 1, -1 do
        local low = state[i] % 16
        rest = (rest * 16 + (state[i] - low) / 16) % limit
        rest = (rest * 16 + low) % limit
    end
    return rest
end

function sweep.random(limit)
    next_state()
    return state_modulo(limit) + 1
end

function sweep.pick(list)
    return list[sweep.random(#list)]
end

function sweep.is_rest(name)
    return name:match("^%l") ~= nil
end

-- The folder of the tests, as this file was found, so that a benchmark may run from anywhere.
local TESTS = debug.getinfo(1, "S").source:match("^@(.-)sweeps/sweep%.lua$") or "tests/"

function sweep.valid_calls(home)
    local calls, files = {}, io.popen(("ls '%scalls/'*.lua"):format(TESTS))
    for file in files:lines() do
        for _, call in ipairs(dofile(file)(home)) do
            calls[#calls + 1] = call
        end
    end
    files:close()
    return calls
end

-- Makes the call, checks what must hold after every call, and gives its outcome.
function sweep.run(call, what)
    local name = call[1]
    local function gather(succeeded, ...)
        return { raised = not succeeded, count = select("#", ...), ... }
    end
    local outcome = gather(pcall(oku[name], unpack(call, 2, table.maxn(call))))
    outcome.errors = okusim.errors()
    sweep.calls_made = sweep.calls_made + 1

    local function check(holds, complaint)
        if not holds then
            error(("%s, %s: %s"):format(name, what, complaint), 0)
        end
    end
    check(not okusim.locked(), "the mutex is still held")
    check(okusim.blocks() == 0, "a slab block is live")
    if sweep.is_rest(name) and outcome.raised then
        local passed_on = outcome[1] == "json coding failed" or outcome[1] == sweep.HOSTILE_ERROR
        check(passed_on, "raised " .. tostring(outcome[1]))
    elseif sweep.is_rest(name) then
        check(outcome.count == 1 and type(outcome[1]) == "table", "no response table")
        check((outcome[1][1] == 0) == (#outcome.errors == 0), "the status does not match the errors")
        for _, each in ipairs(outcome.errors) do
            check(not (each.field or ""):match("^lua stack"), each.message)
        end
    end
    outcome.failed = outcome.raised or #outcome.errors > 0 or (outcome[1] == nil and outcome[2] ~= nil)
    return outcome
end

-- The same, and the home goes back to the snapshot. The outcome also has what was `sent`.
-- A call that the sample home is in the way of has a function `prepare`.
function sweep.try(snapshot, call, what)
    if call.prepare then
        call.prepare()
    end
    math.randomseed(1) -- the library's choices of template ids, so that outcomes can be compared
    local outcome = sweep.run(call, what)
    outcome.sent = okusim.sent()
    if #outcome.sent > 0 or call.prepare then
        okusim.restore(snapshot)
    end
    return outcome
end

-- Stops the clock until the test ends, so that a command that carries a time sends the same whenever
-- the call is made. Call it before valid_calls.
function sweep.stop_clock()
    okusim.clock(okusim.now())
end

-- How many commands an outcome sent. A request for fresh statistics may be lost, so it does not count.
function sweep.command_count(outcome)
    local count = 0
    for _, message in ipairs(outcome.sent) do
        count = count + (message.type ~= 5 and 1 or 0)
    end
    return count
end

-- What an outcome shows, for comparing: whether it failed, its errors, and its commands. With `loosely`,
-- only the errors' codes and fields and the commands' types and codes, for calls that make up random
-- identifiers.
function sweep.digest(outcome, loosely)
    local parts = { tostring(outcome.failed) }
    for _, each in ipairs(outcome.errors) do
        local shown = ("error %s %s"):format(tostring(each.code), tostring(each.field))
        parts[#parts + 1] = loosely and shown or shown .. " " .. tostring(each.message)
    end
    for _, message in ipairs(outcome.sent) do
        if message.type ~= 5 then
            local shown = ("sent %d %s"):format(message.type, tostring(message.code))
            parts[#parts + 1] = loosely and shown or ("%s %s %s"):format(shown, tostring(message.id), message.data)
        end
    end
    return table.concat(parts, "\n")
end

-- Says at the end of a test how many calls it made (since the last report, unless given), so that a
-- long run shows what it did.
local reported = 0
function sweep.report(test, calls)
    io.write(("%s: calls %d\n"):format(test, calls or sweep.calls_made - reported))
    reported = sweep.calls_made
end

return sweep
