-- Bytes are flipped in records, rings, the control list and statistics files, whole fields and words
-- take their extreme values, and records go missing.
local bytes = require "okusim.bytes"
local layouts = require "okusim.layouts"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

local ROUNDS = sweep.emulated and 5 or 30
local TIME_ENTRIES = 200 -- more than the sample home uses
local NEAR_START = 256 -- where a long block keeps its counts and offsets

local function flipped(data, count)
    for _ = 1, count do
        local reach = sweep.random(2) == 1 and #data or math.min(#data, NEAR_START)
        local value = sweep.pick { 0, 1, 128, 255, sweep.random(255) }
        data = bytes.patched(data, { [sweep.random(reach) - 1] = bytes.u8(value) })
    end
    return data
end

-- The numeric fields of a kind of record, or of a statistics file ("statistics", all words), as
-- { offset, width }.
local fields_of = {}
for kind, layout in pairs(layouts) do
    fields_of[kind] = {}
    for _, field in pairs(layout) do
        if field.form ~= "text" and field.form ~= "f64" then
            fields_of[kind][#fields_of[kind] + 1] = { field.offset, field.width }
        end
    end
    table.sort(fields_of[kind], function(a, b) return a[1] < b[1] end)
end

-- Counts, offsets, ids and masks at 0, at the largest and smallest signed values, or all ones.
local function extreme(width)
    local bits = 8 * width
    return sweep.pick { 0, 2 ^ (bits - 1) - 1, 2 ^ (bits - 1), 2 ^ bits - 1 }
end

local function at_extremes(data, count, kind)
    local fields = fields_of[kind]
    for _ = 1, count do
        local field = fields and #fields > 0 and sweep.pick(fields)
        if not field then -- a word somewhere near the start, where counts and offsets are kept
            field = { 4 * (sweep.random(math.max(1, math.floor(math.min(#data, NEAR_START) / 4))) - 1), 4 }
        end
        local encode = ({ bytes.u8, bytes.u16, [4] = bytes.u32, [8] = bytes.u64 })[field[2]]
        data = bytes.patched(data, { [field[1]] = encode(extreme(field[2])) })
    end
    return data
end

local function all_records()
    local all, kinds = { { "control_list", okusim.get("control_list").raw } }, {}
    for kind in pairs(layouts) do
        kinds[#kinds + 1] = kind
    end
    table.sort(kinds)
    for _, kind in ipairs(kinds) do
        for _, raw in ipairs(okusim.records(kind)) do
            all[#all + 1] = { kind, raw }
        end
    end
    for index = 1, TIME_ENTRIES do
        local entry = okusim.get("time_entry", { index = index })
        all[#all + 1] = entry.index == index and { "time_entry", entry.raw } or nil
    end
    return all
end

local function statistics_files()
    local files = {}
    for _, device in ipairs(okusim.records("device")) do
        local id = bytes.number(device, 8, 4)
        local file = io.open(("%s/oku_stat-%d"):format(os.getenv("OKU_RUN_DIR"), id), "rb")
        if file then
            files[#files + 1] = { id, file:read("*a") }
            file:close()
        end
    end
    return files
end

local function damage(records, files)
    for _, record in ipairs(records) do
        local kind, raw = record[1], record[2]
        local fate = sweep.random(12)
        if fate == 1 then
            okusim.remove(kind, { [0] = raw })
        elseif fate <= 4 then
            pcall(okusim.put, kind, flipped(raw, sweep.random(2 + math.min(math.floor(#raw / 12), 60))))
        elseif fate <= 7 then
            pcall(okusim.put, kind, at_extremes(raw, sweep.random(3), kind))
        end
    end
    for _, file in ipairs(files) do
        local content = file[2]
        if sweep.random(2) == 1 then
            content = at_extremes(content, sweep.random(4), "statistics")
        end
        content = flipped(content, sweep.random(sweep.random(2) == 1 and 40 or 3))
        okusim.statistics(file[1], sweep.random(6) == 1 and content:sub(1, sweep.random(#content)) or content)
    end
end

function tests.every_call_ends(home)
    local snapshot, calls = okusim.snapshot(), sweep.valid_calls(home)
    local records, files = all_records(), statistics_files()
    assert(#files > 0, "no statistics file to damage")
    okusim.hold(true) -- the library is on trial here, not the service
    for round = 1, math.max(ROUNDS, sweep.long_run / #calls) do
        okusim.restore(snapshot)
        damage(records, files)
        for _, call in ipairs(calls) do
            sweep.run(call, "round " .. round)
        end
    end
    sweep.report("every call ends")
end

return tests
