-- Bytes are flipped in records, rings, the control list and statistics files, and records go missing.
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
        elseif fate <= 6 then
            pcall(okusim.put, kind, flipped(raw, sweep.random(2 + math.min(math.floor(#raw / 12), 60))))
        end
    end
    for _, file in ipairs(files) do
        local content = flipped(file[2], sweep.random(40))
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
end

return tests
