-- One preset of each kind, each with a single action.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

local OF_PRESET = 3 -- as a template's flags and as a trigger's kind

local function preset(type, word, event, action)
    local ident, prefix, id = "pat000001-0000000" .. type, "PAT_" .. word .. "_", 61100 + 2 * type
    local function template(offset, name, members, bit, actions)
        return fixtures.template(id + offset, prefix .. name, members,
            { apply_mask = 2 ^ bit, flags = OF_PRESET, owner = ident }, actions)
    end
    local child = template(0, action.name, { action.member }, action.bit, action.payloads)
    local scenario = template(1, "SCENE", { child }, 11)
    local trigger = fixtures.trigger("trg000001-0000010" .. type, prefix .. "TRIGGER", scenario, event,
        { kind = OF_PRESET, owner = ident })
    local children = bytes.block(120, { [0] = scenario.uid, [20] = trigger.uid, [20 * action.slot] = child.uid })
    set("preset", { ident = ident, name = prefix .. "PRESET", type = type, children = children })
    return { uid = ident, type = type }
end

local function heating(set_point)
    return { name = "THERMOSTAT", slot = 3, bit = 2, member = { uid = "magicdev_thermostat" },
        payloads = { [57] = set_point .. "\255\255\128\255" } }
end

return function(home)
    local at_home, at_work = home.home_registration.uid, home.office_registration.uid
    home.presets = {
        ComingHome = preset(1, "COMING_HOME", { 17, at_home, 1 }, heating("\252")),
        LeavingHome = preset(2, "LEAVING_HOME", { 17, at_home, 0 }, heating("\251")),
        LeavingOffice = preset(3, "LEAVING_OFFICE", { 17, at_work, 0 }, heating("\252")),
        WindowNotification = preset(4, "WINDOW", { 17, at_home, 0 }, {
            name = "NOTIFICATION", slot = 2, bit = 18,
            payloads = { [137] = bytes.block(1459, { [256] = "Window", [457] = "A window is open", [1458] = "\1" }) },
        }),
        CallIndication = preset(5, "CALL_INDICATION", { 11, "", 0 }, {
            name = "ON_OFF", slot = 2, bit = 5, member = home.lamp.unit,
                payloads = { [15] = bytes.u32(1), [134] = bytes.u16(1) },
        }),
    }
end
