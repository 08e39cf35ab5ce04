local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = require("okusim.bytes").u32

local tests = {}

local function command(id, sub_command, value)
    return t.command(id, 125, { [0] = u32(sub_command) .. string.char(value or 0) })
end

function tests.movements_end_positions_and_reset(home)
    local id = home.blind.unit.id
    for name, case in pairs {
        SetBlindOpenCloseStop = { 12, 13, 14, text = "invalid openclosestop " },
        SetBlindEndposition = { 1, 2, 19, text = "invalid endposition cmd " },
    } do
        for value, sub_command in ipairs(case) do
            oku[name](id, value)
            t.sent(command(id, sub_command))
        end
        t.raises(case.text .. 0, oku[name], id, 0)
        t.raises(case.text .. 4, oku[name], id, 4)
        t.raises("p" .. name .. " ungueltige Device-ID 777", oku[name], 777, 1)
    end
    lu.assertEquals(select("#", oku.ResetBlindOptions(id)), 0)
    oku.ResetBlindOptions(home.socket.id) -- no blind
    t.sent(command(id, 11))
    okusim.initialised(false)
    t.raises("!init", oku.ResetBlindOptions, id)
end

function tests.settings(home)
    local id = home.blind.unit.id
    for name, case in pairs {
        SetBlindMotorDirection = { 5, 0, 1, "direction", "motor_direction", always = true },
        SetBlindFlyGuardInstalled = { 6, 0, 1, "fly_guard_installed", "fly_guard" },
        SetBlindFreezeProtect = { 7, 0, 1, "freeze_protect", "freeze_protect" },
        SetBlindCurrentSense = { 16, 0, 1, "current_sense", "current_sense" },
        SetBlindSlatRunTime = { 17, 15, 100, "slat_run_time", "slat_run_time" },
        SetLamellarMode = { 18, 0, 3, "lamellar_mode", "lamellar_mode" },
    } do
        local fn, sub_command, least, most, text, field = oku[name], unpack(case)
        fn(id, least)
        fn(id, most)
        t.sent(command(id, sub_command, least), command(id, sub_command, most))
        lu.assertEquals(okusim.get("blind", { id = id })[field], most)
        t.raises(("invalid %s %d"):format(text, least - 1), fn, id, least - 1)
        t.raises(("invalid %s %d"):format(text, most + 1), fn, 777, most + 1)
        t.raises("p" .. name .. " ungueltige Device-ID 777", fn, 777, most)

        okusim.set("blind", { id = id, [field] = 255 })
        fn(id, most)
        lu.assertEquals(#okusim.sent(), case.always and 1 or 0)
        okusim.set("blind", { id = id, [field] = least })
    end
end

return tests
