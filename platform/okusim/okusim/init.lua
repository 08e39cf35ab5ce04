-- Steers the platform stand-ins from tests, examples and benchmarks.
local bytes = require "okusim.bytes"
local native = require "okusim.native"
local records = require "okusim.records"
local response = require "response"

local okusim = {
    put = native.put, -- (kind, bytes): a record from raw bytes, zero-extended, in place of one with the same key
    records = native.records, -- (kind): the raw bytes of all records of a kind
    set = records.set, -- these three work by named fields: see records.lua
    get = records.get,
    remove = records.remove,
    snapshot = native.snapshot, -- all records, for restore(snapshot)
    restore = native.restore,
    atomically = native.atomically, -- (function): other processes see all the records that it stores, or none

    -- (what, n): the n-th "send" of a payload, "write" to the socket, "alloc" or "ident" from now fails once.
    -- "disconnect" and "initialisation" strike at the n-th call of the client library from now (a record
    -- lookup, a send or an identifier): the service closes its end of the socket, or the client library's
    -- initialised flag is cleared, just before that call does its work.
    -- Gives whether the previous such fault was still waiting; n = 0 disarms.
    fail = native.fail,
    reconnect = native.reconnect, -- (): a new connection to the service, after a disconnect
    choppy = native.choppy, -- (on): socket writes are short and interrupted
    next_ident = native.next_ident, -- (text): queues an answer of the identifier builder
    initialised = native.initialised, -- (on): the client library's flag
    at_lock = native.at_lock, -- (n, function): runs it once, just before the mutex is taken the n-th time from now

    -- (on): taking the mutex first lets the service apply what this process has sent, and sleeps take
    -- no time. On unless switched off.
    lockstep = native.lockstep,

    locked = native.locked, -- whether this process holds the mutex
    blocks = native.blocks, -- how many slab blocks are live
    slept = native.slept, -- the milliseconds of sleep asked for since the last call
    log = native.log, -- the system-log lines since the last call, and a list of their priorities
}

local original_environment = {}

-- Sets TZ, or CONFIG_<feature> = "n", until the next reset.
function okusim.setenv(name, value)
    original_environment[name] = original_environment[name] or { os.getenv(name) }
    native.setenv(name, value)
end

-- The decimal digits of a whole number as the host holds it. tostring writes an integer of a Lua with an integer
-- subtype, and a double below 10^14, exactly, but a float in seven digits; "%.0f" writes every float and double
-- exactly, but first makes such an integer a float, which holds a time of this century only to 128 s.
function okusim.digits(value)
    local text = tostring(value)
    return text:find("^%-?%d+$") and text or ("%.0f"):format(value)
end

-- Stops the client library's clock at a Unix time until the next reset; 0 is a router without a valid time.
function okusim.clock(time)
    okusim.setenv("OKU_CLOCK", okusim.digits(time))
end

-- The days since 1970 and the second of the day, now or of a date of os.date("!*t"): small integers, which every
-- host holds exactly.
local function today(date)
    local days = 0
    date = date or os.date("!*t")
    for year = 1970, date.year - 1 do
        days = days + ((year % 4 == 0 and (year % 100 ~= 0 or year % 400 == 0)) and 366 or 365)
    end
    return days + date.yday - 1, (date.hour * 60 + date.min) * 60 + date.sec
end

-- The Unix time now, or of a date of os.date("!*t"). Where numbers are single-precision floats it is held only to
-- 128 s, as os.time() is; now_word gives it to the second.
function okusim.now(date)
    local days, second = today(date)
    return days * 86400 + second
end

-- The Unix time `offset` seconds from now, or from a date of os.date("!*t"), as the four bytes of a 32-bit word,
-- to the second on every host: a day is 675 × 128 s, and the word is built in 16-bit halves, so that no step needs
-- more than 24 bits.
function okusim.now_word(offset, date)
    local days, second = today(date)
    local blocks = days * 675 -- of 128 s; 512 of them make the high half's unit
    local low = blocks % 512
    local high, rest = (blocks - low) / 512, low * 128 + second + (offset or 0)
    local carry = math.floor(rest / 65536)
    return bytes.u16(high + carry) .. bytes.u16(rest - carry * 65536)
end

-- Returns once the service has applied all that was sent.
function okusim.settle()
    native.ask("settle")
end

-- While on, the service journals commands and drops them.
function okusim.hold(on)
    native.ask(on and "hold" or "resume")
end

-- The service closes its end of the socket.
function okusim.disconnect()
    native.ask("disconnect")
end

-- What the service received since the last call, as { type, id, code, data }. `data` is the bytes after
-- the code; for other types than 0 it is the whole body, and there is no id or code.
function okusim.sent()
    local journal, messages, at = native.ask("journal"), {}, 0
    while at < #journal do
        local message = { type = bytes.number(journal, at, 4) }
        local body = journal:sub(at + 9, at + 8 + bytes.number(journal, at + 4, 4))
        message.data = body
        if message.type == 0 then
            message.id, message.code, message.data = bytes.number(body, 0, 2), bytes.number(body, 4, 4), body:sub(9)
        end
        messages[#messages + 1] = message
        at = at + 8 + #body
    end
    return messages
end

-- The REST error records since the last call.
function okusim.errors()
    local errors = response.errors
    response.errors = {}
    return errors
end

-- Writes a device's statistics file. statistics.lua builds the content.
function okusim.statistics(id, content)
    local path = ("%s/oku_stat-%d"):format(os.getenv("OKU_RUN_DIR"), id)
    os.remove(path)
    local file = assert(io.open(path, "wb"))
    file:write(content)
    file:close()
end

-- An empty home of which this router is the master, with no journal, hold or fault left over.
function okusim.reset()
    native.ask("journal")
    okusim.hold(false)
    native.clear()
    okusim.initialised(true)
    for name, original in pairs(original_environment) do
        native.setenv(name, original[1])
    end
    require("box").reset()
    okusim.errors()
    okusim.log()
    okusim.slept()
    okusim.set("box_master", { is_master = 1 })
    okusim.set("smarthome_defaults", require "okusim.defaults")
end

-- The sample home. Gives its objects by name: see sample/.
function okusim.sample()
    okusim.reset()
    local home = {}
    for _, topic in ipairs(require "okusim.sample.topics") do
        require("okusim.sample." .. topic)(home)
    end
    return home
end

return okusim
