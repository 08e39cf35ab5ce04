-- Builds the content of a statistics file, for okusim.statistics().
local bytes = require "okusim.bytes"
local now_word = require("okusim").now_word

local statistics = { ILLUMINANCE = 3, HUMIDITY = 4, VOLTAGE = 19, POWER = 20, ENERGY = 21, TEMPERATURE = 23 }

local ENTRY_SIZE, HEADER_SIZE = 12, 28

-- The words given, one after the other, as a file holds them. A word is a number, or its four bytes.
function statistics.words(...)
    local encoded = { ... }
    for i, word in ipairs(encoded) do
        encoded[i] = type(word) == "string" and word or bytes.u32(word)
    end
    return table.concat(encoded)
end
local words = statistics.words

-- A level's file holds all its slots, those after the stored values without a value yet. A header that claims
-- more slots than any series has is written with its stored values alone, as a damaged file would be.
local MOST_SLOTS_WRITTEN = 2 ^ 17

local function samples_of(level, width)
    local encode, samples = bytes["u" .. 8 * width], {}
    local missing = encode(2 ^ (8 * width - 1))
    for i, value in ipairs(level.values or {}) do
        samples[i] = value and encode(value) or missing
    end
    local stored, capacity = #samples, level.capacity
    if capacity > stored and capacity <= MOST_SLOTS_WRITTEN then
        samples[stored + 1] = missing:rep(capacity - stored)
    end
    return table.concat(samples), stored
end

-- Takes { [kind] = list of levels }. A level is { interval, capacity, values, width (4), time (now) }, its time a
-- number or the bytes of okusim.now_word; its
-- values run from the newest, `false` is one that is missing, and there may be fewer than its capacity.
-- The kinds lie in ascending order, all headers before the first sample, and the last level's values
-- end the file. With `at`, the file's first `at` bytes are other directory entries, which the caller writes: the
-- content returned follows them.
function statistics.file(kinds, at)
    local order, level_count = {}, 0
    for kind, levels in pairs(kinds) do
        order[#order + 1], level_count = kind, level_count + #levels
    end
    table.sort(order)

    local directory, headers, samples = "", "", ""
    local headers_at = (at or 0) + (#order + 1) * ENTRY_SIZE
    local samples_at = headers_at + level_count * HEADER_SIZE
    for _, kind in ipairs(order) do
        directory = directory .. words(kind, #kinds[kind], headers_at + #headers)
        for _, level in ipairs(kinds[kind]) do
            local width = level.width or 4
            local data, stored = samples_of(level, width)
            headers = headers ..
                words(0, level.interval, stored, level.capacity, width, samples_at + #samples, level.time or now_word())
            samples = samples .. data
        end
    end
    return directory .. words(0, 0, 0) .. headers .. samples
end

return statistics
