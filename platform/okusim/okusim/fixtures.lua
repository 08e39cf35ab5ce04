-- Whole devices with all their records. Each builder takes an id, a name and, optionally, fields that
-- override those of the device record, and gives { id, uid, name }. A device with units also has
-- `unit`, the first of them; they take the ids after its own.
local bytes = require "okusim.bytes"
local set = require("okusim.records").set

local fixtures = {}

-- The bits of a FunctionBitMask.
local F = {}
for name, bit in pairs {
    etsi_device = 0, smartmeter = 1, light = 2, button = 3, alert = 4, zel_button = 5, thermostat = 6, power_meter = 7,
    temperature = 8, socket = 9, repeater = 10, microphone = 11, group = 12, etsi_unit = 13, template = 14, on_off = 15,
    level = 16, color = 17, blind = 18, zigbee = 19, humidity = 20, screen = 21, illuminance = 23,
} do
    F[name] = 2 ^ bit
end
fixtures.functions = F

fixtures.SEEN = 1700000000 -- when every device last reported
fixtures.METER_READING = 1000000 -- what every meter has counted, in watt-hours
fixtures.RADIO_BASE = "\2\0\94\16\0\1"
local SEEN = fixtures.SEEN

local function merged(...)
    local all = {}
    for i = 1, select("#", ...) do
        for key, value in pairs(select(i, ...) or {}) do
            all[key] = value
        end
    end
    return all
end

function fixtures.device(id, name, ...)
    local fields = merged({
        id = id, name = name, ain = ("00100 %07d"):format(id), state = 2, manufacturer = 2932, version = "5.50",
        sort_index = id, time = SEEN, battery = 255, battery_low = 255, power_source = 2,
        radio_base = fixtures.RADIO_BASE,
    }, ...)
    set("device", fields)
    return { id = id, uid = fields.ain, name = name }
end

local ON_BATTERY = { battery = 80, battery_low = 0, power_source = 1 }

-- A device whose units follow with fixtures.unit().
function fixtures.module(id, name, ...)
    set("etsi_module", { id = id, in_use = 1 })
    return merged(fixtures.device(id, name, { functions = F.etsi_device }, ...), { units = {} })
end

function fixtures.unit(owner, unit_type, functions)
    local number = #owner.units + 1
    local unit = fixtures.device(owner.id + number, owner.name, {
        ain = owner.uid .. "-" .. number, functions = F.etsi_unit + functions,
    })
    set("etsi_unit", { id = unit.id, unit_id = number, owner = owner.id, type = unit_type })
    owner.units[number], owner.unit = unit, owner.unit or unit
    return unit
end

local function add_meter(id)
    set("multimeter", {
        id = id, power = 1250, current = 54, voltage = 230100, energy = fixtures.METER_READING, power_factor = 980,
        power_time = SEEN, current_time = SEEN, voltage_time = SEEN, energy_time = SEEN,
    })
end

local function add_thermometer(id)
    set("temperature", { id = id, tenths = 215, time = SEEN })
end

local function add_lamp(id)
    set("simpleonoff", { id = id, state = 1, power_on = 2 })
    set("level_control", { id = id, level = 128, percent = 50, power_on = 65535 })
    set("color_control", {
        id = id, full_color = 1, mode = 2, unmapped_hue = 2700, power_on_mode = 65535, supported_modes = 5,
    })
end

local function add_blind(id)
    set("blind", { id = id, end_positions = 3, end_position_modes = 1, slat_run_time = 20 })
    set("level_control", { id = id, level = 64, percent = 25, power_on = 65535 })
end

local function add_thermostat(id)
    local periods = ""
    for index = 0, 4 do
        periods = periods .. bytes.u32(index) .. ("\128"):rep(8) .. "\255\0\0\0"
    end
    set("hkr", {
        id = id, set_point = 42, comfort = 42, reduced = 32, measured = 43, window_sensitivity = 8,
        window_minutes = 10, periods = periods, special_mode = 255, range_minimum = 16, range_maximum = 56,
        steps = "\253\32\38\42\254",
    })
end

function fixtures.socket(id, name, fields)
    set("simpleonoff", { id = id, power_on = 2 })
    set("switch", { id = id, led = 2 })
    set("micro", { id = id, mode = 255, start_date = "\255\255\255", end_date = "\255\255\255" })
    add_meter(id)
    add_thermometer(id)
    return fixtures.device(id, name, {
        functions = F.socket + F.on_off + F.power_meter + F.temperature + F.microphone,
        product_code = 0x70001, product_name = "Socket",
    }, fields)
end

function fixtures.thermostat(id, name, fields)
    add_thermostat(id)
    add_thermometer(id)
    return fixtures.device(id, name, ON_BATTERY, {
        functions = F.thermostat + F.temperature, product_code = 0x6000B, product_name = "Thermostat",
    }, fields)
end

function fixtures.repeater(id, name, fields)
    add_thermometer(id)
    return fixtures.device(id, name, { functions = F.repeater + F.temperature, product_name = "Repeater" }, fields)
end

function fixtures.lamp(id, name, fields)
    local lamp = fixtures.module(id, name, { product_name = "Colour lamp" }, fields)
    add_lamp(fixtures.unit(lamp, 278, F.light + F.on_off + F.level + F.color).id)
    return lamp
end

function fixtures.blind(id, name, fields)
    local blind = fixtures.module(id, name, { product_name = "Blind motor" }, fields)
    add_blind(fixtures.unit(blind, 281, F.blind + F.level + F.alert).id)
    set("alert", { id = blind.unit.id })
    return blind
end

function fixtures.contact(id, name, fields)
    local contact = fixtures.module(id, name, ON_BATTERY, { product_name = "Window contact" }, fields)
    set("alert", { id = fixtures.unit(contact, 514, F.alert).id, time = SEEN })
    return contact
end

-- Two units: a motion detector and a light sensor.
function fixtures.motion_sensor(id, name, fields)
    local sensor = fixtures.module(id, name, ON_BATTERY, {
        ain = ("Z%016X"):format(id), manufacturer = 0x117C, functions = F.etsi_device + F.zigbee,
    }, fields)
    set("alert", { id = fixtures.unit(sensor, 515, F.alert).id, time = SEEN })
    set("illuminance", { id = fixtures.unit(sensor, 896, F.illuminance).id, lux = 320, time = SEEN })
    return sensor
end

function fixtures.smartmeter(id, name, fields)
    local meter = fixtures.module(id, name, { product_name = "Meter reader" }, fields)
    add_meter(fixtures.unit(meter, 65281, F.smartmeter + F.power_meter).id)
    set("smartmeter", { id = meter.unit.id, meter_id = ("METER-%04d"):format(id) })
    return meter
end

-- A button device with two keys.
function fixtures.button(id, name, fields)
    local device = fixtures.device(id, name, ON_BATTERY, { functions = F.zel_button, product_name = "Button" }, fields)
    device.units = {}
    for key = 1, 2 do
        device.units[key] = fixtures.device(id + key, name .. " " .. key, {
            ain = device.uid .. "-" .. key, functions = F.button,
        })
        set("button", { id = id + key, time = SEEN })
    end
    set("zelbutton", { id = id, has_sub_buttons = 1, sub_buttons = bytes.u16(id + 1) .. bytes.u16(id + 2) })
    device.unit = device.units[1]
    return device
end

function fixtures.display(id, name, fields)
    add_thermometer(id)
    set("humidity", { id = id, percent = 45, time = SEEN })
    return fixtures.button(id, name, merged({
        functions = F.zel_button + F.screen + F.temperature + F.humidity,
        product_code = 0x60002, product_name = "Wall display",
    }, fields))
end

local GROUP_KINDS = {
    switchable = { functions = F.on_off + F.light + F.level + F.color, add = add_lamp },
    blind = { functions = F.blind + F.level, add = add_blind },
    thermostat = { functions = F.thermostat, add = add_thermostat },
}

-- A group of one of the kinds above, whose members are units that other builders gave.
function fixtures.group(id, name, kind, members)
    local hash = 0x10000 + id
    for _, member in ipairs(members) do
        set("device", { id = member.id, group_hash = hash })
    end
    set("group", { id = id, in_use = 1 })
    GROUP_KINDS[kind].add(id)
    return fixtures.device(id, name, {
        ain = ("grp%06X"):format(id), functions = F.group + GROUP_KINDS[kind].functions, group_hash = hash,
    })
end

-- A template of the members that other builders gave. `actions` has a payload for each command code.
function fixtures.template(id, name, members, fields, actions)
    local uid, slots = "tmp" .. id, ""
    for _, member in ipairs(members or {}) do
        slots = slots .. bytes.u16(member.id or 0) .. bytes.padded(member.uid, 20)
    end
    set("template", merged({ id = id, name = name, uid = uid, member_count = #slots / 22, [674] = slots }, fields))
    for code, data in pairs(actions or {}) do
        set("template_action", { id = id, code = code, data = data })
    end
    return fixtures.device(id, name, { ain = uid, functions = F.template })
end

local EVENT_SIZE, EVENT_STATE_SIZE, CONDITION_SIZE = 100, 32, 36
local FIRST_TELEPHONY_EVENT, LAST_TELEPHONY_EVENT = 10, 16

-- One event of a trigger: { type, source, value, mask }. A telephony event's source is its remote number filter,
-- which fills the place of the mask and the value; any other event changes by `mask` (equal, unless given) to `value`.
function fixtures.event(type, source, value, mask)
    if type >= FIRST_TELEPHONY_EVENT and type <= LAST_TELEPHONY_EVENT then
        return bytes.block(EVENT_SIZE, { [0] = bytes.u32(type), [4] = bytes.padded(source, 32) })
    end
    return bytes.block(EVENT_SIZE,
        { [0] = bytes.u32(type), [4] = source, [24] = bytes.u16(mask or 4), [28] = bytes.u32(value) })
end

-- The condition that holds the state an event names: the event's first bytes.
function fixtures.condition(event)
    return bytes.block(CONDITION_SIZE, { [0] = event:sub(1, EVENT_STATE_SIZE) })
end

-- A trigger that applies the target at any of its `events`, each { type, source, value, mask }.
function fixtures.trigger(uid, name, target, events, fields)
    local entries = {}
    for i, event in ipairs(events) do
        entries[i] = fixtures.event(unpack(event))
    end
    set("trigger", merged({
        is_local = 1, enabled = 1, ident = uid, name = name, target = target.uid, event_count = #entries,
        events = table.concat(entries),
    }, fields))
    return { uid = uid, name = name }
end

return fixtures
