local lu = require "luaunit"
local okusim = require "okusim"
local sweep = require "sweeps.sweep"

local tests = {}

local function functions_without(has)
    local names = {}
    for name in pairs(oku) do
        names[#names + 1] = not has(name) and name or nil
    end
    table.sort(names)
    return names
end

function tests.every_function_has_a_call_that_succeeds(home)
    local snapshot, called = okusim.snapshot(), {}
    for _, call in ipairs(sweep.valid_calls(home)) do
        local outcome = sweep.try(snapshot, call, "valid")
        lu.assertFalse(outcome.failed, call[1] .. ": " .. lu.prettystr(outcome.raised and outcome[1] or outcome.errors))
        called[call[1]] = true
    end
    lu.assertEquals(functions_without(function(name) return called[name] end), {})
end

function tests.every_function_is_documented()
    local pages = io.popen("cat docs/rest-*.md docs/commands-*.md")
    local docs = pages:read("*a")
    pages:close()
    lu.assertEquals(functions_without(function(name) return docs:find("`" .. name .. "[`(]") end), {})
end

return tests
