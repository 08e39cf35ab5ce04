-- One preset of each kind, each with a single action, laid out as the preset commands build them.
local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local set = require("okusim.records").set

local OF_PRESET = 3 -- as a template's flags and as a trigger's kind
local GEOFENCE, WINDOW, INCOMING_CALL = 17, 4, 11
local SOME_WINDOW_OPEN = { WINDOW, "magicdev_window", 1, 5 } -- changes to some window open
local EITHER = { 1, 0, 1, 0, 1 } -- the logic operator by preset type: "or" for 1, 3 and 5

-- Each event but an incoming call has its condition, the state that the event reaches.
local function trigger_fields(type, ident, events)
    local conditions = {}
    for _, event in ipairs(events) do
        if event[1] ~= INCOMING_CALL then
            conditions[#conditions + 1] = fixtures.condition(fixtures.event(unpack(event)))
        end
    end
    return { kind = OF_PRESET, owner = ident, logic = EITHER[type], condition_count = #conditions,
        conditions = table.concat(conditions) }
end

local function preset(type, word, events, action)
    local ident, prefix, id = "pat000001-0000000" .. type, "PAT_" .. word .. "_", 61100 + 2 * type
    local function template(offset, name, members, bit, actions)
        return fixtures.template(id + offset, prefix .. name, members,
            { apply_mask = 2 ^ bit, flags = OF_PRESET, owner = ident }, actions)
    end
    local child = template(0, action.name, { action.member }, action.bit, action.payloads)
    local scenario = template(1, "SCENE", { child }, 11)
    local trigger = fixtures.trigger("trg000001-0000010" .. type, prefix .. "TRIGGER", scenario, events,
        trigger_fields(type, ident, events))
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
        ComingHome = preset(1, "COMING_HOME", { { GEOFENCE, at_home, 1 } }, heating("\252")),
        LeavingHome = preset(2, "LEAVING_HOME", { { GEOFENCE, at_home, 0 } }, heating("\251")),
        LeavingOffice = preset(3, "LEAVING_OFFICE", { { GEOFENCE, at_work, 0 } }, heating("\252")),
        WindowNotification = preset(4, "WINDOW", { SOME_WINDOW_OPEN, { GEOFENCE, at_home, 0 } }, {
            name = "NOTIFICATION", slot = 2, bit = 18,
            payloads = { [137] = bytes.block(1459, { [256] = "Window", [457] = "A window is open", [1458] = "\1" }) },
        }),
        CallIndication = preset(5, "CALL_INDICATION", { { INCOMING_CALL, "" } }, {
            name = "ON_OFF", slot = 2, bit = 5, member = home.lamp.unit,
                payloads = { [15] = bytes.u32(1), [134] = bytes.u16(1) },
        }),
    }
end
