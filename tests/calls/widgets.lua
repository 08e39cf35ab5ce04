-- Valid calls for wall displays.
return function(home)
    local display = home.widget_display
    return {
        { "get_configurationUnit", { UID = display.uid } },
        { "put_configurationUnit", { UID = display.uid, interfaces = { widgetInterface = {
            temperatureChartEnabled = true, defaultScreen = "second", firstScreenWidgets = {},
            secondScreenWidgets = {
                { widgetMode = "on", position = "topLeft", name = "Coffee", toggleBackTime = 5,
                    destinationUids = { home.socket.uid } },
                { widgetMode = "tamControl", position = "bottomCenter", name = "Calls",
                    telephoneAnsweringMachineUid = "TAM0" },
            },
            thirdScreenWidgets = {
                { widgetMode = "mainWifi", position = "center", name = "Wi-Fi", mainWifiBands = { "5GHz" } },
            },
        } } } },
        { "SetZELButtonScreenConfig", display.id, 1, 7, 4, "Lamp", { home.lamp.unit.id, home.socket.uid },
            { switchbackafterseconds = 60 } },
        { "DeleteZELButtonScreenConfig", display.id, 1, 8 },
        { "SetZELButtonDefaultScreen", display.id, 0 },
        { "SetZELButtonTempChartState", display.id, 1 },
        { "ResetSwitchCalTimer" },
    }
end
