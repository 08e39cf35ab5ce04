local bytes = require "okusim.bytes"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"
local u32 = bytes.u32

local tests = {}

local ADDRESS = "me@example.org"
local DEVICE, THERMOSTAT, SWITCH, ALERT, BUTTON = { 6, 7, 0 }, { 5, 58, 0 }, { 2, 15, 0 }, { 9, 63, 0 }, { 7, 71, 0 }

local function mail(object, fields, ...)
    local entries = ""
    for _, entry in ipairs { ... } do
        entries = entries .. u32(entry[1]) .. u32(entry[2]) .. u32(entry[3])
    end
    return t.command(object.id, 44, {
        [0] = u32(object.id), [4] = u32(fields.enabled or 1), [12] = fields.to or ADDRESS,
        [268] = u32(fields.content or 0), [272] = u32(fields.high or 0), [276] = u32(fields.low or 1),
        [280] = bytes.u8(select("#", ...)), [284] = entries,
    })
end

local function put(device, pushMail)
    return oku.put_configurationDevice { UID = device.uid, pushMail = pushMail }
end

local function put_units(device, ...)
    return put(device, { enabled = true, recipient = ADDRESS, units = { ... } })
end

local function shown(device)
    return t.ok(oku.get_configurationDevice { UID = device.uid }).pushMail
end

function tests.a_socket_reads_back_and_is_turned_off(home)
    local socket, uid = home.socket, t.padded_uid(home.socket)
    lu.assertEquals(shown(socket).units,
        { { UID = uid, unitUid = uid, eventDrivenEnabled = false, intervalDriven = "disabled\0\0" } })

    for interval, flags in pairs { daily = 0x59620, weekly = 0x59624, monthly = 0x228 } do
        t.ok(put_units(socket, {
            unitUid = socket.uid, eventDrivenEnabled = true, intervalDriven = interval .. "!",
            powerStatisticsContent = "week",
        }))
        t.sent(mail(socket, {}, DEVICE), mail(socket, { content = 8, low = 0x208001 }, DEVICE, SWITCH, { 1, 1, flags }))
        lu.assertEquals(shown(socket), { enabled = true, recipient = bytes.padded(ADDRESS, 257), units = { {
            UID = uid, unitUid = uid, eventDrivenEnabled = true, intervalDriven = bytes.padded(interval, 10),
            powerStatisticsContent = "week",
        } } })
    end

    t.ok(put(socket, { enabled = false, units = "not read" }))
    t.sent(mail(socket, { enabled = 0 }, DEVICE), mail(socket, { enabled = 0, to = "" }, { 0, 0, 0 }))
    lu.assertFalse(shown(socket).enabled)
end

function tests.each_kind_of_unit_has_its_event(home)
    for _, case in ipairs {
        { home.lamp, false, { enabled = 0, low = 0x8001 }, SWITCH },
        { home.contact, true, { high = 0x80000000 }, ALERT },
        { home.button, true, { low = 5 }, BUTTON },
    } do
        local device, enabled, fields, entry = unpack(case)
        t.ok(put_units(device, { unitUid = device.unit.uid, eventDrivenEnabled = enabled }))
        t.sent(mail(device, {}, DEVICE), mail(device.unit, fields, entry))
        lu.assertEquals(shown(device).units[1].eventDrivenEnabled, enabled)
    end
end

function tests.some_devices_have_no_units_to_configure(home)
    t.ok(put_units(home.thermostat, { unitUid = "not read" }))
    t.sent(mail(home.thermostat, { high = 0x04000000 }, DEVICE, THERMOSTAT))
    for _, device in ipairs { home.thermostat, home.blind, home.display } do
        lu.assertNil(shown(device).units)
    end
    lu.assertNil(shown(home.repeater))
end

function tests.nothing_is_turned_on_without_a_recipient(home)
    local needs = "device.pushMail.recipient needs to be set for %s for unit"
    local unit = {
        unitUid = home.socket.uid, eventDrivenEnabled = true, intervalDriven = "daily", powerStatisticsContent = "day",
    }
    t.refused(put(home.socket, { enabled = true, units = { unit } }),
        { 1009, "recipient", "no valid pushmail recipient set" },
        { 1009, "eventDrivenEnabled", needs:format("enabling eventDrivenEnabled") },
        { 1009, "intervalDriven", needs:format("setting intervalDriven") },
        { 1009, "powerStatisticsContent", needs:format("setting powerStatisticsContent") })
end

function tests.a_refused_unit_ends_the_put(home)
    local socket, lamp, field = home.socket, home.lamp, "pushMail.units.unitUid"
    for _, case in ipairs {
        { socket, 7, { 1000, "units", "pushMail.units object not valid" } },
        { socket, {}, { 1009, "unitUid", "unitUid not present" } },
        { socket, { unitUid = lamp.unit.uid }, { 2001, field, field .. " not found for device" } },
        { socket, { unitUid = socket.uid, intervalDriven = "hourly" },
            { 1000, "intervalDriven", "'hourly' is not a valid value for intervalDriven" } },
        { socket, { unitUid = socket.uid, powerStatisticsContent = "days" },
            { 1000, "powerStatisticsContent", "'days' is not a valid value for powerStatisticsContent" } },
        { lamp, { unitUid = lamp.unit.uid, intervalDriven = "daily" },
            { 3004, "intervalDriven", "pushMail.units.intervalDriven is only allowed for energy meters" } },
    } do
        local device, element, why = unpack(case)
        t.errors(put_units(device, element, { unitUid = (device.unit or device).uid }), why)
        t.sent(mail(device, {}, DEVICE))
    end
    t.errors(put_units(socket), { 1009, "units", "no pushMail.units in object" })
end

function tests.a_damaged_entry_count_stays_inside_the_record(home)
    for _, count in ipairs { -1, 2147483647 } do
        okusim.set("pushmail", { ain = home.socket.uid, enabled = 1, entry_count = count })
        t.has(shown(home.socket).units[1], { eventDrivenEnabled = false, powerStatisticsContent = "unknown" })
    end
end

return tests
