// How a thermostat notices an open window and where it measures: by itself, or with external sensors.
#include "okulua_rest/units/interfaces/thermostat/thermostat.h"

constexpr int32_t LONGEST_WINDOW_OPEN_MINUTES = 120;
constexpr float LARGEST_OFFSET = 5;

static constexpr named<bool> IS_EXTERNAL[] = {{"internal", false}, {"external", true}};
static constexpr named<uint8_t> SENSITIVITIES[] = {
    {"high", SENSITIVITY_HIGH},
    {"medium", SENSITIVITY_MEDIUM},
    {"low", SENSITIVITY_LOW},
};

void get_configuration_windowOpenMode(lua_State *L, const device_record *unit, const hkr_record *thermostat)
{
    set_text(L, "sensorMode", text_of(IS_EXTERNAL, next_window_sensor(unit, nullptr) != nullptr));
    const char *sensitivity = text_of(SENSITIVITIES, thermostat->window_open_sensitivity, nullptr);
    if (!sensitivity)
        rest_log_error(HERE, "unknown internalSensitivity in windowOpenMode");
    set_text(L, "internalSensitivity", sensitivity ? sensitivity : "unknown");
    set_integer(L, "internalDuration", thermostat->window_open_minutes);
    if (REST_device_is_comet_or_qn520_device(unit))
        return;

    set_list(L, "externalAvailableSensors", [&] {
        for (const etsi_unit_record *sensor : walk(okue_list_get_next_etsiUnit))
            if (const device_record *device = sensor->is_contact() ? okue_list_get_device_by_id(sensor->id) : nullptr)
                append_text(L, device->ain.whole());
    });
    set_list(L, "externalSensorUids", [&] {
        for (auto *pair = next_window_sensor(unit, nullptr); pair; pair = next_window_sensor(unit, pair))
            append_text(L, pair->sensor.whole());
    });
}

void get_configuration_temperatureOffset(lua_State *L, const device_record *unit, const hkr_record *thermostat)
{
    const bool external = !thermostat->external_sensor.empty();
    set_text(L, "sensorMode", text_of(IS_EXTERNAL, external));
    set_number(L, "internalOffset", celsius_of(thermostat->offset));
    if (REST_device_is_comet_or_qn520_device(unit))
        return;

    set_list(L, "externalAvailableSensors", [&] {
        for (const device_record *device : walk(okue_list_get_next_device))
            if (REST_device_is_temperatureSensor(device) && device->id != thermostat->id)
                append_text(L, device->ain.whole());
    });
    const device_record *sensor =
        external ? okue_list_get_device_by_ain(thermostat->external_sensor.terminated()) : nullptr;
    set_text(L, "externalSensorUid", sensor ? sensor->ain.whole() : "");
}

static rest_result check_takes_external_sensors(lua_State *L, const device_record *unit)
{
    if (REST_device_is_comet_or_qn520_device(unit))
        return luarest_appendError(L, REST_ERR_NOT_AVAILABLE, "sensorMode",
                                   "thermostat unit does not support external sensors");
    return REST_OK;
}

static rest_result read_internal_detection(lua_State *L, window_open_payload *detection)
{
    char name[8];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, "internalSensitivity") == REST_OK) {
        const auto sensitivity = value_of(SENSITIVITIES, name);
        if (!sensitivity)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "internalSensitivity",
                                       "'%s' is not a valid windowOpenMode.internalSensitivity", name);
        detection->sensitivity = *sensitivity;
    }

    int32_t minutes;
    if (luarest_get_int32_t_from_table(L, OPTIONAL, -1, &minutes, "internalDuration") == REST_OK) {
        if (minutes < 1 || minutes > LONGEST_WINDOW_OPEN_MINUTES)
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "internalDuration",
                                       "windowOpenMode.internalDuration `%d` out of range (1..120)", minutes);
        detection->minutes = minutes;
    }
    return REST_OK;
}

static rest_result remove_window_sensors(lua_State *L, const device_record *unit)
{
    return report_sent(L, send_window_sensor(unit->id, WINDOW_SENSOR_REMOVE), nullptr,
                       "windowOpenMode.externalSensorUID cleanup delete");
}

// Pairs the sensor whose UID is on top.
static rest_result add_window_sensor(lua_State *L, const device_record *unit)
{
    if (lua_type(L, -1) != LUA_TSTRING)
        return luarest_appendError(L, REST_ERR_INVALID_UID, "UID", "windowOpenMode.externalSensor UID not valid");

    const char *uid = lua_tostring(L, -1);
    const device_record *sensor = okue_list_get_device_by_ain(uid);
    const bool is_unit = sensor && sensor->present() && REST_device_is_etsiUnit(sensor);
    const etsi_unit_record *contact = is_unit ? okue_list_get_etsiUnit_by_id(sensor->id) : nullptr;
    if (!contact || !contact->is_contact())
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "externalSensorUid",
                                   "windowOpenMode.externalSensorUID %s doesn't belong to a valid window sensor %s",
                                   uid, is_unit ? "unit" : "device");
    return report_sent(L, send_window_sensor(unit->id, WINDOW_SENSOR_ADD, sensor->ain), nullptr,
                       "windowOpenMode.externalSensorUID");
}

static rest_result replace_window_sensors(lua_State *L, const device_record *unit)
{
    const int count = int(lua_objlen(L, -1));
    if (count == 0)
        return luarest_appendError(L, REST_ERR_MISSING, "externalSensorUids",
                                   "no windowOpenMode.externalSensorUIDs in object");

    rest_result result = remove_window_sensors(L, unit);
    for (int n = 1; n <= count && result == REST_OK; n++) {
        lua_rawgeti(L, -1, n);
        result = add_window_sensor(L, unit);
        lua_pop(L, 1);
    }
    return result;
}

rest_result thermostat_put_windowOpenMode_configuration(lua_State *L, const device_record *unit)
{
    char mode[10];
    std::optional<bool> external;
    if (luarest_get_string_from_table(L, OPTIONAL, -1, mode, "sensorMode") == REST_OK) {
        external = value_of(IS_EXTERNAL, mode);
        if (!external.has_value())
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sensorMode", "no valid windowOpenMode.sensorMode");
    }
    window_open_payload detection;
    REST_TRY(read_internal_detection(L, &detection));

    // A failure is recorded, but does not keep the sensors from being set.
    report_sent(L, send_command(unit, CMD_THERMOSTAT_WINDOW_OPEN, detection), nullptr, "windowOpenMode.internal");
    if (!external.has_value())
        return REST_OK;
    if (!*external)
        return remove_window_sensors(L, unit);

    REST_TRY(check_takes_external_sensors(L, unit));
    const rest_result result = with_table(L, -1, "externalSensorUids", [&] { return replace_window_sensors(L, unit); });
    if (result == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, "externalSensorUids",
                                   "no valid windowOpenMode.externalSensorUIDs object");
    return result;
}

static rest_result put_internal_offset(lua_State *L, const device_record *unit)
{
    float offset;
    if (luarest_get_float_from_table(L, OPTIONAL, -1, &offset, "internalOffset") != REST_OK)
        return REST_OK;
    if (!(offset >= -LARGEST_OFFSET && offset <= LARGEST_OFFSET))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "internalOffset", "internalOffset exceeds range");

    const temperatures_payload payload{.offset = calc_temp_int8_from_float(offset)};
    return report_sent(L, send_command(unit->id, CMD_THERMOSTAT_TEMPERATURES, payload), nullptr,
                       "thermostatOffset.temperature");
}

static rest_result put_external_sensor(lua_State *L, const device_record *unit)
{
    char uid[sizeof(uid_text)];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, uid, "externalSensorUid"));
    REST_TRY(check_takes_external_sensors(L, unit));

    const device_record *sensor = okue_list_get_device_by_ain(uid);
    if (!sensor || !sensor->present())
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "externalSensorUid",
                                   "no valid temperatureOffset.externalSensorDevice found for given UID %s", uid);
    if (!REST_device_is_temperatureSensor(sensor))
        return luarest_appendError(
            L, REST_ERR_INVALID_VALUE, "externalSensorUid",
            "temperatureOffset.externalSensorUID %s doesn't belong to a valid temperature sensor", uid);
    return report_sent(L, send_command(unit, CMD_EXTERNAL_SENSOR, external_sensor_payload{sensor->ain.view()}), nullptr,
                       "thermostatOffset.externalSensorUID");
}

rest_result thermostat_put_temperatureOffset(lua_State *L, const device_record *unit)
{
    char mode[10];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, mode, "sensorMode"));
    const std::optional<bool> external = value_of(IS_EXTERNAL, mode);
    if (!external.has_value())
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sensorMode",
                                   "'%s' is not a valid temperatureOffset.sensorMode", mode);

    REST_TRY(put_internal_offset(L, unit));
    if (*external)
        return put_external_sensor(L, unit);
    return report_sent(L, send_command(unit, CMD_EXTERNAL_SENSOR, external_sensor_payload{}), nullptr,
                       "reset thermostatOffset.externalSensorUID");
}
