local lu = require "luaunit"
local okusim = require "okusim"
local probe = require "probe.frame"
local response = require "response"
local t = require "support"

local tests = {}

-- The error of a call from line 1 of a page.
local function error_on_page(code, ...)
    local succeeded, message = pcall(assert(loadstring(code, "@page.lua")), ...)
    lu.assertFalse(succeeded)
    lu.assertFalse(okusim.locked())
    lu.assertEquals(okusim.blocks(), 0)
    return message
end

-- A request that runs `action` inside the library, when its "UID" is read.
local function request_running(action, uid)
    return setmetatable({}, { __index = function(_, key)
        if key == "UID" then
            action()
            return uid
        end
    end })
end

function tests.errors_read_as_those_of_a_direct_call()
    for code, message in pairs {
        ["oku.SetSwitchOnOff(16)"] = "bad argument #2 to 'SetSwitchOnOff' (" .. t.INTEGER_EXPECTED .. ", got no value)",
        ["local set = oku.SetSimpleOnOff set(16, {})"] = "bad argument #2 to 'set' (" .. t.INTEGER_EXPECTED
            .. ", got table)",
        ["oku:SetSwitchOnOff()"] = "bad argument #1 to 'SetSwitchOnOff' (" .. t.INTEGER_EXPECTED .. ", got no value)",
        ["oku.SetSwitchOnOff(777, 1)"] = "SetSwitchOnOff ungueltige Device-ID 777",
        ["local r = {} r.r = r oku.get_overviewDevice(r)"] = "json coding failed",
    } do
        lu.assertEquals(error_on_page(code), "page.lua:1: " .. message)
    end
end

function tests.an_argument_error_keeps_its_reason_as_raised()
    for raised, reason in pairs {
        ["bad argument #2 to '?' (number expected, got nil)"] = "(number expected, got nil)",
        ["bad argument #2 to '?' (no end"] = "(no end)",
        ["bad argument #2 to '?' ("] = "()",
        ["bad argument #2 to '?' ())"] = "())",
    } do
        lu.assertEquals(error_on_page("local probe, text = ... probe.raised(text)", probe, raised),
            "page.lua:1: bad argument #2 to 'raised' " .. reason)
    end
end

function tests.only_a_call_in_a_wrapper_owns_blocks()
    lu.assertEquals({ probe.owns_block() }, { true, false })
    lu.assertEquals(okusim.blocks(), 0)
end

function tests.an_error_of_the_host_passes_unchanged(home)
    local original = response.error_append
    -- The error is recorded while the call owns a block.
    local request = { UID = home.socket.uid, pushMail = { enabled = true } }
    for _, thrown in ipairs { "host.lua:9: broken", { "any value" } } do
        response.error_append = function() error(thrown, 0) end
        local raised = error_on_page("oku.put_configurationDevice(...)", request)
        response.error_append = original
        lu.assertIs(raised, thrown)
    end
end

function tests.many_commands_within_one_hold_do_not_deadlock(home)
    local request = request_running(function()
        for i = 1, 2000 do
            oku.SetSwitchOnOff(home.socket.id, (i + 1) % 2)
            assert(okusim.locked())
        end
    end, home.socket.uid)
    t.ok(oku.get_overviewDevice(request))
    lu.assertEquals(#okusim.sent(), 2000)
    lu.assertEquals(okusim.get("simpleonoff", { id = home.socket.id }).state, 1)
end

function tests.a_nested_list_leaves_the_outer_call_its_hold(home)
    local request = request_running(function()
        okusim.at_lock(1, function() error("the mutex was released") end)
        t.ok(oku.get_overviewDevices())
        okusim.at_lock(0, print)
    end, home.socket.uid)
    t.ok(oku.get_overviewDevice(request))
end

function tests.a_killed_client_does_not_block_the_next()
    lu.skipIf(os.getenv("OKU_EMULATOR") ~= "", "the emulator does not pass robust mutex lists on to the kernel")
    local client = [[require("liboku").get_overviewDevice(setmetatable({}, { __index = function()
        io.write("locked") io.flush() os.execute("kill -9 $PPID") io.write(", survived") end }))]]
    local output = io.popen(("exec \"$OKU_LUA\" -e '%s'"):format(client))
    lu.assertEquals(output:read("*a"), "locked")
    output:close()
    lu.assertTrue(#t.ok(oku.get_overviewDevices()) > 0)
end

function tests.wrapper_forms_answer_for_an_uninitialised_client()
    for form, expected in pairs {
        locking = { ready = { "ran" }, unready = { "ran" } },
        preset_query = { ready = { "ran" }, unready = {}, log = "global data not init\n" },
        preset_removal = { ready = {}, unready = {} },
        silent = { ready = { "ran" }, unready = {} },
        zero = { ready = { "ran" }, unready = { 0 } },
    } do
        okusim.initialised(true)
        lu.assertEquals({ probe.wrapped(form) }, expected.ready, form)

        -- First the flag is cleared while the call waits for the mutex, then it is clear from the start.
        okusim.at_lock(1, function() okusim.initialised(false) end)
        for _ = 1, 2 do
            lu.assertEquals({ probe.wrapped(form) }, expected.unready, form)
            lu.assertFalse(okusim.locked(), form)
            lu.assertEquals({ okusim.log() }, { { expected.log }, { expected.log and 7 } }, form)
        end
    end
end

function tests.a_message_is_written_whole_or_fails(home)
    okusim.choppy(true)
    oku.SetSwitchOnOff(home.socket.id, 1)
    t.sent(t.command(home.socket.id, 15, { [3] = "\1" }))

    okusim.disconnect()
    t.raises("oku_extiface_send_payload failed, errno: 32", oku.SetSwitchOnOff, home.socket.id, 1)
    t.raises("okue_boxmove_dect_prepare failed, errno: 32", oku.BoxmoveDECTPrepare)
end

return tests
