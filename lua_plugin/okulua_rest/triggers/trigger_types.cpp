#include "okulua_rest/triggers/triggers.h"

static bool is_alert_or_button(const device_record *unit)
{
    return REST_device_is_alert(unit) || REST_device_is_button(unit);
}
static bool is_plain_alert(const device_record *unit)
{
    return REST_device_is_alert(unit) && !REST_device_is_blind(unit);
}
static bool is_plain_button(const device_record *unit)
{
    return REST_device_is_button(unit) && !REST_device_is_widgetscreen(unit);
}

enum { TEMPERATURE, POWER, HUMIDITY, ILLUMINANCE, ON_OFF, ALERT, BUTTON, LEVEL, THERMOSTAT };
static constexpr trigger_source SOURCES[] = {
    {"temperatureUnitUids", REST_device_is_temperatureSensor, REST_device_is_temperatureSensor, "temperature"},
    {"powerUnitUids", REST_device_is_powerMeter, REST_device_is_powerMeter, "power"},
    {"humidityUnitUids", REST_device_is_humiditySensor, REST_device_is_humiditySensor, "humidity"},
    {"illuminanceUnitUids", REST_device_is_illuminanceSensor, REST_device_is_illuminanceSensor, "illuminance"},
    {"onOffUnitUids", REST_device_is_onOff, REST_device_is_onOff, "onOff"},
    {"alertUnitUids", is_plain_alert, is_alert_or_button, "alert/button"},
    {"buttonUnitUids", is_plain_button, is_alert_or_button, "alert/button"},
    {"levelUnitUids", REST_device_is_level, REST_device_is_level, "level"},
    {"thermostatUnitUids", REST_device_is_thermostat, REST_device_is_thermostat, "thermostat"},
};

// In the order in which the capabilities name those that need no unit.
static constexpr trigger_type_row TYPES[] = {
    {"temperature", EVENT_TEMPERATURE, THRESHOLD_CLASS, &SOURCES[TEMPERATURE], "temperature", AS_TENTHS},
    {"power", EVENT_POWER, THRESHOLD_CLASS, &SOURCES[POWER], "power", AS_INTEGER},
    {"humidity", EVENT_HUMIDITY, THRESHOLD_CLASS, &SOURCES[HUMIDITY], "humidity", AS_INTEGER, 100},
    {"illuminance", EVENT_ILLUMINANCE, THRESHOLD_CLASS, &SOURCES[ILLUMINANCE], "illuminance", AS_INTEGER, 100000},
    {"onOff", EVENT_ON_OFF, THRESHOLD_CLASS, &SOURCES[ON_OFF], "onOffEnabled", AS_FLAG},
    {"alert", EVENT_ALERT, THRESHOLD_CLASS, &SOURCES[ALERT], "alertEnabled", AS_FLAG},
    {"button", EVENT_ALERT, THRESHOLD_CLASS, &SOURCES[BUTTON], "alertEnabled", AS_FLAG},
    {"windowState", EVENT_ALERT, WINDOW_STATE_CLASS},
    {"level", EVENT_LEVEL, THRESHOLD_CLASS, &SOURCES[LEVEL], "level", AS_INTEGER, 100},
    {"setPointTemperature", EVENT_SET_POINT, THRESHOLD_CLASS, &SOURCES[THERMOSTAT], "setPointTemperature",
     AS_SET_POINT},
    {"thermostatBoost", EVENT_BOOST, THRESHOLD_CLASS, &SOURCES[THERMOSTAT], "thermostatSpecialModeEnabled", AS_FLAG},
    {"thermostatWindowOpen", EVENT_WINDOW_OPEN, THRESHOLD_CLASS, &SOURCES[THERMOSTAT], "thermostatSpecialModeEnabled",
     AS_FLAG},
    {"telephonyIncomingCallOnTam", EVENT_CALL_ON_TAM, TELEPHONY_CLASS},
    {"geofence", EVENT_GEOFENCE, THRESHOLD_CLASS, nullptr, "geofenceState", AS_GEOFENCE_STATE},
    {.name = "daily", .code = EVENT_TIME, .of_class = TIME_CLASS, .time = TIME_DAILY},
    {.name = "astronomicSunrise", .code = EVENT_TIME, .of_class = TIME_CLASS, .time = TIME_SUNRISE},
    {.name = "astronomicSunset", .code = EVENT_TIME, .of_class = TIME_CLASS, .time = TIME_SUNSET},
    {"telephonyAllCallsEnded", EVENT_ALL_CALLS_ENDED, TELEPHONY_CLASS},
    {"telephonyIncomingCallBegin", EVENT_INCOMING_CALL, TELEPHONY_CLASS},
    {"telephonyIncomingCallMissed", EVENT_MISSED_CALL, TELEPHONY_CLASS},
    {"telephonyOutgoingCallBegin", EVENT_OUTGOING_CALL, TELEPHONY_CLASS},
    {"telephonyCallEnded", EVENT_CALL_ENDED, TELEPHONY_CLASS},
    {"telephonyNewFax", EVENT_NEW_FAX, TELEPHONY_CLASS},
    {"notifyNoInternet", EVENT_NO_INTERNET, NOTIFY_CLASS},
    {"notifyNoTelephony", EVENT_NO_TELEPHONY, NOTIFY_CLASS},
    {"notifyLteFallback", EVENT_LTE_FALLBACK, NOTIFY_CLASS},
    {"notifySmartHomeWarning", EVENT_SMART_HOME_WARNING, NOTIFY_CLASS},
};

std::span<const trigger_source> trigger_sources() { return SOURCES; }
std::span<const trigger_type_row> trigger_types() { return TYPES; }

const trigger_type_row *trigger_type_named(std::string_view name)
{
    for (const trigger_type_row &row : TYPES)
        if (name == row.name)
            return &row;
    return nullptr;
}

bool REST_trigger_event_source_is_button(const trigger_event &event)
{
    if (event.type != EVENT_ALERT)
        return false;
    const device_record *unit = REST_getcheck_unit_by_ain(event.threshold.source_device_identifier.terminated());
    return unit && REST_device_is_button(unit);
}

const trigger_type_row &trigger_type_of(const trigger_event &event)
{
    static constexpr trigger_type_row UNKNOWN_TIME{.name = "unknown", .of_class = TIME_CLASS};
    static constexpr trigger_type_row UNKNOWN{.name = "unknown", .of_class = THRESHOLD_CLASS};

    if (REST_trigger_event_source_is_button(event))
        return *trigger_type_named("button");
    if (event.type == EVENT_ALERT && event.threshold.source_device_identifier == ALL_WINDOWS)
        return *trigger_type_named("windowState");
    for (const trigger_type_row &row : TYPES)
        if (row.code == event.type && (row.code != EVENT_TIME || row.time == event.time.trigger_time_type))
            return row;
    return event.type == EVENT_TIME ? UNKNOWN_TIME : UNKNOWN;
}
