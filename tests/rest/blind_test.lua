local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local blind = require("interface")("blindInterface")
local u32 = require("okusim.bytes").u32

local tests = {}

local function command(unit, sub_command, value)
    return t.command(unit.id, 125, { [0] = u32(sub_command) .. string.char(value or 0) })
end

function tests.the_overview_and_a_group_only_move(home)
    local unit, group = home.blind.unit, home.blind_group
    for _, case in ipairs { { "moveUp", 12 }, { "moveDown", 13 }, { "stop", 14 } } do
        t.ok(blind.operate(unit, { blindAction = case[1] .. "Now", lamellarEnabled = true }))
        t.ok(blind.configure(group, { blindAction = case[1], lamellarEnabled = true }))
        t.sent(command(unit, case[2]), command(group, case[2]))
        lu.assertEquals(blind.overview(home.grouped_blind.unit),
            { state = "valid", blindState = "endPositionConfigured", blindAction = case[1] })
        lu.assertEquals(blind.configuration(group), { state = "valid", blindAction = case[1] })
    end
    t.refused(blind.operate(unit, {}), { 1009, "blindAction", "blindAction not present" })
    t.refused(blind.operate(unit, { blindAction = "up" }), { 1000, "blindAction", "'up' is not a valid blindAction" })
    t.refused(blind.operate(home.socket, {}), { 1000, "blindInterface", "not a valid blind unit" })
end

function tests.every_setting_is_sent_in_order_and_reads_back(home)
    local unit = home.new_blind.unit
    local settings = {
        blindAction = "stop", flyScreenProtectionEnabled = true, freezeProtectionEnabled = false,
        currentSensingEnabled = true, lamellarEnabled = true, lamellarSlatRuntime = 2.5,
        endPositions = { upperEndPositionEnabled = true, lowerEndPositionEnabled = false, motorReversedActive = true },
    }
    for n, what in ipairs {
        "blindAction", "blind flyScreen", "blind freezeProtect", "blind end position", "blind motorReversedActive",
        "blind currentSensingEnabled", "blind lamellarEnabled", "blind lamellarSlatRuntime",
    } do
        okusim.hold(true)
        okusim.fail("send", n)
        t.errors(blind.configure(unit, settings), { 4000, nil, "send " .. what .. " payload failed" })
        lu.assertEquals(#okusim.sent(), n - 1)
    end
    okusim.hold(false)

    t.ok(blind.configure(unit, settings))
    t.sent(command(unit, 14), command(unit, 6, 1), command(unit, 7, 0), command(unit, 1), command(unit, 5, 1),
        command(unit, 16, 1), command(unit, 18, 1), command(unit, 17, 25))
    settings.state, settings.blindState = "valid", "endPositionNotConfigured"
    lu.assertEquals(blind.configuration(unit), settings)

    t.ok(blind.configure(unit, { endPositions = { lowerEndPositionEnabled = true } }))
    lu.assertEquals(blind.overview(unit).blindState, "endPositionConfigured")
    t.ok(blind.configure(unit, { endPositions = { triggerReset = true } }))
    t.sent(command(unit, 2), command(unit, 11))
    lu.assertEquals(blind.overview(unit).blindState, "endPositionNotConfigured")
end

function tests.no_slat_run_time_loses_a_tenth(home)
    local unit = home.blind.unit
    for tenths = 15, 100 do
        t.ok(blind.configure(unit, { lamellarSlatRuntime = tenths / 10 }))
        t.sent(command(unit, 17, tenths))
    end
    for _, seconds in ipairs { 1.49, 10.01, t.NAN } do
        t.refused(blind.configure(unit, { lamellarSlatRuntime = seconds }),
            { 1002, "lamellarSlatRuntime", "lamellarSlatRuntime is out of range (1.5 .. 10)" })
    end
end

function tests.end_position_refusals(home)
    local unit = home.blind.unit
    local RESET = "blind end positions already set. please reset first, before%s configuring endPosistion or motor"
        .. " direction"
    local both = { upperEndPositionEnabled = true, lowerEndPositionEnabled = true }
    for _, case in ipairs {
        { 1, both, 3004, "upperEndPositionEnabled", "upper end position already set" },
        { 2, both, 3004, "lowerEndPositionEnabled", "lower end position already set" },
        { 3, both, 1000, "endPositions", "only one end position can be set at once" },
        { 3, { lowerEndPositionEnabled = true }, 1000, "reset", RESET:format("") },
        { 3, { motorReversedActive = false }, 1000, "reset", RESET:format(" ") },
        { 0, { triggerReset = false }, 1000, "triggerReset",
            "blind endPositions.triggerReset needs to be set to true" },
    } do
        okusim.set("blind", { id = unit.id, end_positions = case[1] })
        t.refused(blind.configure(unit, { endPositions = case[2] }), { unpack(case, 3) })
    end
end

function tests.what_a_blind_lacks_is_neither_shown_nor_taken(home)
    local unit = home.blind.unit
    okusim.set("device", { id = unit.id, state = 1 })
    okusim.set("blind", {
        id = unit.id, status = 2, fly_guard = 255, freeze_protect = 2, current_sense = 255, lamellar_mode = 255,
    })
    lu.assertEquals(blind.configuration(unit), { state = "notConnected", blindState = "unknown", blindAction = "stop" })
    for key, case in pairs {
        flyScreenProtectionEnabled = { true, "blind has no flyScreenProtection feature" },
        freezeProtectionEnabled = { true, "blind has no freezeProtection feature" },
        currentSensingEnabled = { false, "blind has no current sensing feature" },
        lamellarEnabled = { true, "blind has no lamellar feature" },
        lamellarSlatRuntime = { 2, "blind has no lamellar feature" },
        endPositions = { {}, "blind does not allow for configuring end positions" },
    } do
        t.refused(blind.configure(unit, { [key] = case[1] }), { 3004, key, case[2] })
    end
end

return tests
