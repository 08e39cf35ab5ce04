local bytes = require "okusim.bytes"
local fixtures = require "okusim.fixtures"
local lu = require "luaunit"
local okusim = require "okusim"
local t = require "support"

local tests = {}

local MAC = fixtures.RADIO_BASE
local INSTALL_CODE, ADDRESS = "83FED3407A939723A5C639B26916D505C3B5", "0011223344556677"
local NO_ZIGBEE = "zigbee subscription not available for radioBase, setting %s is impossible"

local function unhex(text)
    return (text:gsub("%x%x", function(digits) return string.char(tonumber(digits, 16)) end))
end

local function state_of(uid)
    local state = t.ok(oku.get_connectSubscriptionState { UID = uid })
    lu.assertEquals(oku.GetSubscriptionState(uid), state)
    return state
end

function tests.shows_radio_bases(home)
    local own, other = home.radio_base, home.dect_base
    local bases = {
        { serial = own.serial, isZigbeeAvailable = true, isDectAvailable = true, activeSubscriptionUid = "",
            isSmarthomeMaster = true },
        { serial = other.serial, isZigbeeAvailable = false, isDectAvailable = true,
            activeSubscriptionUid = other.pending, isSmarthomeMaster = false },
    }
    lu.assertEquals(t.ok(oku.get_connectRadioBases()), bases)
    lu.assertEquals(t.ok(oku.get_connectRadioBase { serial = own.serial:lower() }), bases[1])

    bases[1].activeSubscriptionUid, bases[1].lastSubscriptionUids = ("0"):rep(32), {}
    bases[2].lastSubscriptionUids = { other.pending, other.finished }
    lu.assertEquals(oku.GetRadioBaseList(), bases)
    lu.assertEquals(oku.GetRadioBase(other.serial), bases[2])

    okusim.set("box_master", { is_master = 0 })
    lu.assertFalse(t.ok(oku.get_connectRadioBases())[1].isSmarthomeMaster)
    lu.assertFalse(oku.GetRadioBase(own.serial).isSmarthomeMaster)
end

function tests.bad_serials_and_arguments()
    for _, serial in ipairs { "02005E1000", "02005E10000", "02005E10000100", "02005E10000G", "02:00:5E:10:00:01" } do
        t.refused(oku.post_connectStartSubscription { serial = serial }, { 1003, "serial", "serial has wrong length" })
        t.raises("radioBaseSerial has wrong size", oku.GetRadioBase, serial)
    end
    t.refused(oku.get_connectRadioBase {}, { 2001, "serial", "no serial found" })
    t.refused(oku.post_connectResetCode { serial = "0000000000FF" },
        { 1000, "serial", "no valid radioBase found for given serial" })
    t.raises("no radioBase found for given serial", oku.StartSubscription, "0000000000FF", 1, 1, 0)
    -- A wrong count is told before the client library's state, and before Lua's own checks of the arguments.
    local miscounted = {
        { "GetRadioBaseList doesn't allow arguments", oku.GetRadioBaseList, 1 },
        { "GetRadioBase needs exactly 1 argument", oku.GetRadioBase },
        { "SetZigbeeResetCode needs exactly 2 arguments", oku.SetZigbeeResetCode, {} },
        { "SetZigbeeInstallCode needs exactly 3 arguments", oku.SetZigbeeInstallCode, MAC, INSTALL_CODE },
        { "StartSubscription needs exactly 4 arguments", oku.StartSubscription, "0000000000FF" },
        { "StopSubscription needs exactly 1 argument", oku.StopSubscription, MAC, MAC },
        { "GetSubscriptionState needs exactly 1 argument", oku.GetSubscriptionState },
    }
    for _, initialised in ipairs { true, false } do
        okusim.initialised(initialised)
        for _, case in ipairs(miscounted) do
            t.raises(unpack(case))
        end
    end
    t.raises("global_data not init", oku.GetRadioBaseList)
    t.raises("global_data not init", oku.GetRadioBase, MAC)
    t.raises("global_data not init", oku.GetSubscriptionState, ("0"):rep(32))
    t.raises("bad argument #1 to '?' (string expected, got table)", oku.GetRadioBase, {})
end

function tests.subscription_started_followed_and_stopped(home)
    local base = { serial = home.radio_base.serial }
    local uid = t.ok(oku.post_connectStartSubscription(base)).subscriptionUid
    t.sent(t.command(0, 138, { [0] = unhex(uid), [16] = MAC, [22] = "\1\1\0" }))
    lu.assertEquals(state_of(uid).state, "dectPending")
    for _ = 1, 3 do
        lu.assertEquals(state_of(oku.StartSubscription(base.serial, 1, 0, 1)).state, "alreadyRunning")
    end
    okusim.sent()
    oku.StopSubscription(base.serial)
    t.sent(t.command(0, 140, { [0] = unhex(uid) }))
    lu.assertEquals(state_of(uid).state, "abortedByUser")

    uid = oku.StartSubscription(base.serial, 256, 1, 0)
    lu.assertEquals(state_of(uid).state, "zigbeePending")
    t.ok(oku.post_connectStopSubscription(base))
    t.sent(t.command(0, 138, { [0] = unhex(uid), [16] = MAC, [22] = "\0\1\0" }),
        t.command(0, 140, { [0] = unhex(uid) }))
end

function tests.subscriptions_that_cannot_start_or_stop(home)
    local serial = home.dect_base.serial
    local only_dect = "triggerResubscription is only allowed for DECT"
    t.refused(oku.post_connectStartSubscription { serial = serial, triggerDect = false, triggerResubscription = true },
        { 1000, "triggerResubscription", only_dect })
    t.raises(only_dect, oku.StartSubscription, serial, 0, 1, 1)
    for active, message in pairs {
        [""] = "radioBase has no active subscription",
        [unhex(home.dect_base.finished)] = "no active subscription on provided radioBase",
    } do
        okusim.set("box", { mac = unhex(serial), active_subscription = active })
        t.refused(oku.post_connectStopSubscription { serial = serial }, { 1000, "serial", message })
        t.raises(message, oku.StopSubscription, serial)
    end
    okusim.fail("send", 1)
    t.raises("oku_extiface_send_payload subscription start failed, errno: 5", oku.StartSubscription, serial, 1, 1, 0)
    t.errors(oku.post_connectStartSubscription { serial = "0000000000FF" },
        { 4000, "subscriptionUid", "could not find newly created subscription" })
    lu.assertEquals(okusim.slept(), 5000)
end

function tests.subscription_states(home)
    local base = home.dect_base
    lu.assertEquals(state_of(base.finished:lower()),
        { UID = base.finished:lower(), state = "success", time = fixtures.SEEN, deviceUid = home.repeater.uid })
    okusim.set("box", { mac = unhex(base.serial), [52] = bytes.u32(8) })
    t.has(state_of(base.pending), { state = "unknown", deviceUid = "" })
    lu.assertEquals(require("probe.name_tables").subscription_states, { "initial", "dectPending", "zigbeePending",
        "success", "alreadyRunning", "abortedByUser", "timeout", "genericError" })

    local response = oku.get_connectSubscriptionState { UID = ("0"):rep(32) }
    t.errors(response, { 2001, "UID", "no subscription found for given UID" })
    lu.assertEquals(response[2], {})
    t.errors(oku.get_connectSubscriptionState { UID = "AB" }, { 1003, "UID", "uid has wrong length" })
    t.raises("no subscriptionUid found for given serial", oku.GetSubscriptionState, ("0"):rep(32))
    t.raises("subscription uid has wrong size", oku.GetSubscriptionState, "AB")
end

function tests.reset_code(home)
    local serial, expected = home.radio_base.serial, t.command(0, 141, { [0] = MAC .. "\161\178\195" })
    t.ok(oku.post_connectResetCode { serial = serial, resetCode = "A1B2C3" })
    oku.SetZigbeeResetCode(serial, "a1b2c3")
    t.sent(expected, expected)
    t.refused(oku.post_connectResetCode { serial = serial, resetCode = "A1B2" },
        { 1003, "resetCode", "provided resetCode has wrong length" })
    t.raises(NO_ZIGBEE:format("resetCode"), oku.SetZigbeeResetCode, serial, "A1B2")
    t.refused(oku.post_connectResetCode { serial = home.dect_base.serial },
        { 1000, "resetCode", NO_ZIGBEE:format("resetCode") })
end

function tests.install_code(home)
    local serial = home.radio_base.serial
    local function post(code, address)
        return oku.post_connectInstallCode { serial = serial, installCode = code, deviceAddress = address }
    end
    local expected = t.command(0, 142, { [0] = MAC, [8] = bytes.u32(18), [12] = unhex(INSTALL_CODE .. ADDRESS) })
    t.ok(post(INSTALL_CODE:gsub("....", " %0"):sub(2), "00:11:22:33:44:55:66:77"))
    oku.SetZigbeeInstallCode(serial, INSTALL_CODE, ADDRESS)
    t.sent(expected, expected)

    for _, code in ipairs { "", "0000", "9" .. INSTALL_CODE:sub(2), INSTALL_CODE .. "00", INSTALL_CODE:sub(2) } do
        t.refused(post(code, ADDRESS), { 1008, "installCode", "provided installCode '" .. code .. "' is not valid" })
        t.raises("zigbee installCode has wrong length or format", oku.SetZigbeeInstallCode, serial, code, ADDRESS)
    end
    for _, address in ipairs { ADDRESS:sub(3), ADDRESS .. "88", ADDRESS .. ":", "0x" .. ADDRESS:sub(3) } do
        t.refused(post(INSTALL_CODE, address),
            { 1008, "deviceAddress", "provided deviceAddress '" .. address .. "' is not valid" })
        t.raises("zigbee deviceAddress has wrong length or format", oku.SetZigbeeInstallCode, serial, INSTALL_CODE,
            address)
    end
    serial = home.dect_base.serial
    t.refused(post(), { 1000, "installCode", NO_ZIGBEE:format("installCode") })
    t.raises(NO_ZIGBEE:format("resetCode"), oku.SetZigbeeInstallCode, serial, INSTALL_CODE, ADDRESS)
end

function tests.matter()
    lu.assertFalse(oku.GetMatterComposedDevicesEnabled())
    oku.SetMatterComposedDevicesEnabled(0)
    t.sent(t.command(0, 143, { [0] = "\1" }))
    lu.assertTrue(oku.GetMatterComposedDevicesEnabled())
    okusim.remove("matter_integration")
    t.raises("!matter", oku.GetMatterComposedDevicesEnabled)
end

function tests.box_move()
    oku.BoxmoveDECT("\1\0\3\4\5")
    oku.BoxmoveDECT { 257, 2 }
    t.sent(t.command(0, 1002, { [0] = "\1\0\3\4\5" }, 5), t.command(0, 1002, { [0] = "\1\2" }, 2))
    t.raises("okue_boxmove_dect_rfpi failed, errno: 7", oku.BoxmoveDECT, "123456")
    t.raises("okue_boxmove_dect_rfpi failed, errno: 22", oku.BoxmoveDECT, 12345)
    lu.assertErrorMsgContains("list of integers expected", oku.BoxmoveDECT, { 1, "x" })
end

return tests
