-- The reference stays one that a reader can find their way in: the README leads to the index, the index to every
-- page and to every function once, beside a page that describes it, and every Lua example runs and prints as written.
local lu = require "luaunit"
local okusim = require "okusim"

local tests = {}

local function read(path)
    local file = assert(io.open(path))
    local text = file:read("*a")
    file:close()
    return text
end

local function pages()
    local names, listing = {}, io.popen("ls docs")
    for name in listing:lines() do
        names[#names + 1] = name:match("^[%w%-]+%.md$")
    end
    listing:close()
    return names
end

local function is_function_name(word)
    return word:match("^[A-Z][%w]+$") or word:match("^get_") or word:match("^put_") or word:match("^post_")
        or word:match("^delete_")
end

-- The pages that each name is listed beside: index lines are "| [title](page.md) | `name`, `name` |".
local function index_entries()
    local listed = {}
    for line in read("docs/index.md"):gmatch("[^\n]+") do
        local page = line:match("%]%(([%w%-]+%.md)%)")
        for word in line:gmatch("`([%w_]+)`") do
            listed[word] = listed[word] or {}
            table.insert(listed[word], page)
        end
    end
    return listed
end

local function describes(page, name)
    local text = read("docs/" .. page)
    return text:find("`" .. name .. "`", 1, true) or text:find("`" .. name .. "(", 1, true)
end

function tests.the_readme_leads_to_the_index_and_the_index_to_every_page()
    lu.assertStrContains(read("README.md"), "](docs/index.md)")
    local index, unlinked = read("docs/index.md"), {}
    for _, page in ipairs(pages()) do
        if page ~= "index.md" and not index:find("](" .. page .. ")", 1, true) then
            unlinked[#unlinked + 1] = page
        end
    end
    lu.assertEquals(unlinked, {})
end

-- The anchor of a heading, as the pages are rendered: lower case, without punctuation, a hyphen for each space.
local function anchors(text)
    local found = {}
    for heading in text:gmatch("\n#+ ([^\n]+)") do
        found[heading:lower():gsub("[^%w%- ]", ""):gsub(" ", "-")] = true
    end
    return found
end

function tests.every_link_to_a_page_leads_to_it_and_to_its_heading()
    local broken = {}
    for _, from in ipairs { "README.md", unpack(pages()) } do
        local path = from == "README.md" and from or "docs/" .. from
        local folder = path:match("^(.*/)") or ""
        for target, anchor in read(path):gmatch("%]%(([%w%-/]+%.md)#?([%w%-]*)%)") do
            local ok, text = pcall(read, folder .. target)
            if not ok or (anchor ~= "" and not anchors("\n" .. text)[anchor]) then
                broken[#broken + 1] = ("%s -> %s#%s"):format(path, target, anchor)
            end
        end
    end
    lu.assertEquals(broken, {})
end

function tests.the_index_names_every_function_once_beside_a_page_that_describes_it()
    local listed, missing = index_entries(), {}
    for name in pairs(oku) do
        local pages_of_name = listed[name] or {}
        local found = #pages_of_name == 1 and describes(pages_of_name[1], name)
        missing[#missing + 1] = not found and name or nil
    end
    table.sort(missing)
    lu.assertEquals(missing, {})
end

function tests.the_index_names_no_function_that_is_not_registered()
    local stale = {}
    for word in pairs(index_entries()) do
        stale[#stale + 1] = is_function_name(word) and oku[word] == nil and word or nil
    end
    table.sort(stale)
    lu.assertEquals(stale, {})
end

-- Each ```lua block of the README and the pages, as { where, code }.
local function examples()
    local found = {}
    for _, path in ipairs { "README.md", unpack(pages()) } do
        path = path == "README.md" and path or "docs/" .. path
        local text, line = read(path), 1
        for before, code in text:gmatch("()```lua\n(.-)```") do
            local _, lines = text:sub(1, before):gsub("\n", "")
            found[#found + 1] = { ("%s:%d"):format(path, line + lines), code }
        end
    end
    return found
end

-- A comment after a print gives what it prints: the values two spaces apart, then perhaps a colon and a remark.
local function spaced(text)
    return (text:gsub("%s+$", ""):gsub("\t", "  "):gsub("   +", "  "))
end

local function promised_output(code)
    local promised, number = {}, 0
    for line in (code .. "\n"):gmatch("([^\n]*)\n") do
        number = number + 1
        promised[number] = line:find("print(", 1, true) and line:match("%-%- (.+)$") or nil
    end
    return promised
end

local function misprinted(where, code, printed)
    for number, promise in pairs(promised_output(code)) do
        local texts = printed[number] or { "nothing" }
        for _, text in ipairs(texts) do
            local after = spaced(promise):sub(#spaced(text) + 1)
            if spaced(promise):sub(1, #spaced(text)) ~= spaced(text) or not (after == "" or after:match("^:")) then
                return ("%s, line %d: printed %q, not %q"):format(where, number, text, promise)
            end
        end
    end
end

local function run_example(where, code)
    okusim.sample()
    local chunk, problem = loadstring(code, "=" .. where)
    if not chunk then
        return problem
    end
    local printed = {}
    local function print_of_example(...)
        local line, texts = debug.getinfo(2, "l").currentline, {}
        for n = 1, select("#", ...) do
            texts[n] = tostring((select(n, ...)))
        end
        printed[line] = printed[line] or {}
        table.insert(printed[line], table.concat(texts, "\t"))
    end
    setfenv(chunk, setmetatable({ print = print_of_example }, { __index = _G }))
    local ran, raised = pcall(chunk)
    okusim.lockstep(true)
    if not ran then
        return raised
    end
    local wrong = misprinted(where, code, printed)
    if wrong then
        return wrong
    end
    if okusim.locked() or okusim.blocks() ~= 0 then
        return where .. ": left the mutex held or blocks behind"
    end
    local errors = okusim.errors()
    return #errors > 0 and ("%s: REST error %d %s"):format(where, errors[1].code, errors[1].message) or nil
end

function tests.every_lua_example_runs_against_the_sample_home()
    local blocks, failures = examples(), {}
    lu.assertTrue(#blocks >= 5, "the examples were not found")
    for _, example in ipairs(blocks) do
        failures[#failures + 1] = run_example(example[1], example[2])
    end
    lu.assertEquals(failures, {})
end

return tests
