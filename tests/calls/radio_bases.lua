return function(home)
    local serial, pairing = home.radio_base.serial, home.dect_base
    local code, address = "83FED3407A939723A5C639B26916D505C3B5", "0011223344556677"
    return {
        { "get_connectRadioBases" },
        { "get_connectRadioBase", { serial = serial } },
        { "get_connectSubscriptionState", { UID = pairing.finished } },
        { "post_connectStartSubscription", {
            serial = serial, triggerDect = true, triggerZigbee = false, triggerResubscription = true,
        } },
        { "post_connectStopSubscription", { serial = pairing.serial } },
        { "post_connectResetCode", { serial = serial, resetCode = "A1B2C3" } },
        { "post_connectInstallCode", { serial = serial, installCode = code, deviceAddress = address } },
        { "GetRadioBaseList" },
        { "GetRadioBase", pairing.serial },
        { "GetSubscriptionState", pairing.finished },
        { "StartSubscription", serial, 1, 1, 0 },
        { "StopSubscription", pairing.serial },
        { "SetZigbeeResetCode", serial, "A1B2C3" },
        { "SetZigbeeInstallCode", serial, code, address },
        { "SetMatterComposedDevicesEnabled", true },
        { "GetMatterComposedDevicesEnabled" },
        { "BoxmoveDECT", "\1\2\3\4\5" },
        { "BoxmoveDECT", { 1, 2, 3, 4, 5 } },
    }
end
