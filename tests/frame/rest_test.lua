local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.frame"
local response = require "response"
local t = require "support"

local tests = {}

local NO_UID = { 3002, "UID", "no UID found" }

local function nested(levels)
    return { inner = levels > 1 and nested(levels - 1) or nil }
end

function tests.anything_but_a_table_is_an_empty_request(home)
    t.errors(oku.get_overviewDevice(), NO_UID)
    for _, request in ipairs { home.socket.uid, 7, true, print, { UID = 16 } } do
        t.errors(oku.get_overviewDevice(request, { UID = home.socket.uid }), NO_UID)
    end
    lu.assertEquals(select("#", oku.get_overviewDevice({ UID = home.socket.uid }, 1, nested(40))), 1)
    lu.assertEquals(okusim.errors(), {})
end

function tests.a_request_must_have_a_json_form()
    t.errors(oku.get_overviewDevice(nested(30)), NO_UID)
    t.errors(oku.get_overviewDevice { { 1, 2, x = 3 }, { [true] = nested(40), [1.5] = t.NAN, f = print } }, NO_UID)
    t.raises("json coding failed", oku.get_overviewDevice, nested(31))
    t.ok(oku.get_overviewDevices(nested(31))) -- it reads no request

    local doubling = { "leaf" }
    for _ = 2, 30 do
        doubling = { doubling, doubling }
    end
    t.raises("json coding failed", oku.get_overviewDevice, doubling)
end

function tests.nothing_is_read_before_initialisation()
    okusim.initialised(false)
    local answer = oku.get_overviewDevices()
    t.errors(answer, { 3012, nil, "global_data not init" })
    lu.assertNil(answer[2])
end

function tests.the_status_is_the_newest_code_but_4000_stays(home)
    local request = { UID = home.socket.uid, name = "", pushMail = { enabled = true } }
    lu.assertEquals(oku.put_configurationDevice(request)[1], 1009)

    okusim.fail("send", 1)
    request.pushMail = { enabled = true, recipient = "a@example.org", units = {} }
    lu.assertEquals(oku.put_configurationDevice(request)[1], 4000)
    lu.assertEquals(table.remove(okusim.errors()).code, 1009)
end

function tests.a_host_that_cannot_take_errors_gets_a_log_line()
    okusim.reset()
    for missing, owner in pairs { error_append = response, require = _G } do
        local original = owner[missing]
        owner[missing] = nil
        local refused, list = oku.get_overviewDevice(), oku.get_overviewDevices()
        owner[missing] = original

        lu.assertEquals({ refused, list }, { { 0 }, { 0, {} } })
        local lines, priorities = okusim.log()
        lu.assertStrMatches(lines[1],
            "%[shrest%]%[_luarest_appendError %(%d+%)%]%[ERROR%] " .. missing .. " is not a valid function")
        lu.assertEquals(priorities[1], 3)
    end
end

function tests.a_faulty_builder_costs_only_the_status()
    lu.assertEquals(t.ok(probe.build("none")), { built = true })
    for fault, kind in pairs { ["+"] = "size", ["-"] = "size", ["type"] = "type" } do
        lu.assertEquals(probe.build(fault), { 4000, { built = true } })
        local errors = okusim.errors()
        lu.assertEquals({ #errors, errors[1].field }, { 1, "lua stack " .. kind .. " error" })
        lu.assertStrMatches(errors[1].message, "build %d+")
    end
end

function tests.other_modules_can_format_a_mac_address()
    lu.assertEquals(probe.mac_text("\0\1\171\205\239\255"), "00:01:AB:CD:EF:FF")
end

return tests
