// Writing "thermostatInterface": one command for each setting, in a fixed order, until one fails.
#include "okulua_rest/common/device_lock.h"
#include "okulua_rest/units/interfaces/thermostat/thermostat.h"
#include "protocol/payloads/switch.h"

constexpr uint32_t LONGEST_SPECIAL_MODE_SECONDS = 24 * 60 * 60;

static constexpr named<installation_step> INSTALLATION_STEPS[] = {
    {"mountingPosition", INSTALL_MOUNTING_POSITION},
    {"adapt", INSTALL_ADAPT},
};

static rest_result thermostat_put_temperature_mode(lua_State *L, uint8_t *temperature)
{
    return read_temperature_object(L, {"temperature", "temperature.mode", "temperature.mode"}, temperature);
}

static rest_result thermostat_put_rangeLock_temperature_mode(lua_State *L, uint8_t *temperature)
{
    return read_temperature_object(
        L, {"temperatureRangeLock.temperature", "temperatureRangeLock.temperature.mode", "temperature.mode"},
        temperature);
}

static rest_result check_within_range_lock(lua_State *L, const hkr_record *thermostat, uint8_t set_point)
{
    const uint8_t minimum = thermostat->range_lock_minimum;
    const uint8_t maximum = thermostat->range_lock_maximum;
    if (!is_celsius(set_point)) {
        const bool off = set_point == TEMPERATURE_OFF;
        if (set_point == (off ? minimum : maximum))
            return REST_OK;
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "setPointTemperature",
                                   "setPointTemperature.mode '%s' is out of range for temperatureRangeLock.%s",
                                   off ? "off" : "on", off ? "minimum" : "maximum");
    }

    const bool too_low = set_point < temperature_rank(minimum);
    if (!too_low && set_point <= temperature_rank(maximum))
        return REST_OK;
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, "setPointTemperature",
                               "setPointTemperature.celsius %.1f °C is out of range for temperatureRangeLock.%s",
                               celsius_of(set_point), too_low ? "minimum" : "maximum");
}

static rest_result put_base_temperature(lua_State *L, const device_record *unit, const hkr_record *thermostat,
                                        const char *key, uint8_t temperatures_payload::*which)
{
    temperatures_payload payload{};
    const rest_result given =
        with_table(L, -1, key, [&] { return thermostat_put_temperature_mode(L, &(payload.*which)); });
    if (given != REST_OK)
        return given;

    if (which == &temperatures_payload::set_point) {
        if (thermostat->range_lock_enabled && REST_thermostat_has_temperatureRangeLock(unit))
            REST_TRY(check_within_range_lock(L, thermostat, payload.set_point));
        payload.set_point_time = set_point_change_time(thermostat, payload.set_point);
    }
    return report_sent(L, send_command(unit->id, CMD_THERMOSTAT_TEMPERATURES, payload), nullptr,
                       "thermostat.temperature");
}

static rest_result thermostat_put_specialMode(lua_State *L, uint32_t id, special_mode mode, presence need_enabled)
{
    bool enabled;
    const rest_result given = luarest_get_bool_from_table(L, need_enabled, -1, &enabled, "enabled");
    if (given != REST_OK)
        return given;

    uint32_t end = 0;
    luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &end, "endTime");
    if (enabled && end == 0)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "endTime",
                                   "no valid endTime (provided timestamp mustn't be equal to zero)");
    const uint32_t now = help_get_timestamp();
    if (now == 0)
        return luarest_appendError(
            L, REST_ERR_INVALID_CONFIG, nullptr,
            "KUMOL!Box or Gateway has no valid time; needed for enabling specialMode (boost/windowOpenMode)");
    if (enabled && (end <= now || end - now > LONGEST_SPECIAL_MODE_SECONDS))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "endTime",
                                   "no valid endTime (provided timestamp mustn't be more than 24 hours in the future)");

    return report_sent(L, send_special_mode(id, enabled ? mode : SPECIAL_MODE_NONE, end), nullptr,
                       "thermostat specialMode(boost/windowOpenMode)");
}

static rest_result thermostat_put_deviceLocks(lua_State *L, const device_record *unit, const hkr_record *thermostat)
{
    const lock_request request = read_lock_request(L);
    const uint32_t lock = request.applied_to(thermostat->lock);
    if (lock == thermostat->lock)
        return REST_OK;

    if (any_period_is_active(thermostat)) {
        if (request.api.has_value())
            return luarest_appendError(
                L, REST_ERR_FEATURE_MISSING, "lockedDeviceApiEnabled",
                "not allowed to manipulate lockedDeviceApiEnabled while holiday or summer period are active");
        if (unit->product_code == PRODUCT_COMET)
            return luarest_appendError(
                L, REST_ERR_FEATURE_MISSING, "lockedDeviceEnabled",
                "deviceLocks for Comet DECT can't be set while holiday or summer period are active");
    }
    return report_sent(L, send_command(unit, CMD_SWITCH_LOCK, lock_payload{.lock = lock}), nullptr,
                       "thermostat.lockedDeviceEnabled");
}

// This is recorded, but the put goes on.
static rest_result note_unsupported(lua_State *L, const char *key)
{
    luarest_appendError(L, REST_ERR_INVALID_CONFIG, key, "thermostat unit does not support %s", key);
    return REST_OK;
}

static rest_result thermostat_put_temperatureRangeLock(lua_State *L, const device_record *unit,
                                                       const hkr_record *thermostat)
{
    const char *const key = "temperatureRangeLock";
    if (!REST_thermostat_has_temperatureRangeLock(unit))
        return note_unsupported(L, key);

    bool enabled = thermostat->range_lock_enabled;
    const rest_result enabled_read = luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "temperatureLockEnabled");
    range_lock_payload range{enabled, thermostat->range_lock_minimum, thermostat->range_lock_maximum};
    const rest_result minimum_read =
        with_table(L, -1, "minimum", [&] { return thermostat_put_rangeLock_temperature_mode(L, &range.minimum); });
    // Without "temperatureLockEnabled" and "minimum" the answer is "absent", and the lock is still sent, with its
    // "maximum" or as stored: ending here would drop it, and every key after it, from a put that reports success.
    const rest_result read = minimum_read == REST_ABSENT ? enabled_read : minimum_read;
    REST_TRY(read);
    REST_TRY(
        with_table(L, -1, "maximum", [&] { return thermostat_put_rangeLock_temperature_mode(L, &range.maximum); }));

    if (range.minimum == TEMPERATURE_UNSET || range.maximum == TEMPERATURE_UNSET)
        return luarest_appendError(L, REST_ERR_MISSING, key, "%s temperature needs to be set",
                                   range.minimum == TEMPERATURE_UNSET ? "minimum" : "maximum");
    // The bytes are compared as they stand (off 253, on 254), so a lock from a temperature up to off is stored.
    if (range.maximum < range.minimum && range.minimum != TEMPERATURE_OFF)
        return luarest_appendError(L, REST_ERR_CONFLICT, key,
                                   "minimum temperature needs to be smaller than maximum temperature");
    return report_sent(L, send_command(unit->id, CMD_TEMPERATURE_RANGE_LOCK, range), nullptr,
                       "thermostat.temperatureRangeLock");
}

static rest_result thermostat_put_temperatureSteps(lua_State *L, const device_record *unit,
                                                   const hkr_record *thermostat)
{
    if (!REST_thermostat_has_temperatureSteps(unit, thermostat))
        return note_unsupported(L, "temperatureSteps");

    temperature_steps_payload payload;
    auto &steps = payload.steps;
    if (lua_objlen(L, -1) != steps.size())
        return luarest_appendError(L, REST_ERR_INCONSISTENT, "temperatureSteps",
                                   "temperatureSteps array needs 5 items");
    for (size_t i = 0; i < steps.size(); i++) {
        const rest_result step =
            with_element(L, -1, int(i) + 1, [&] { return thermostat_put_temperature_mode(L, &steps[i]); });
        REST_TRY(step);
        if (step == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "temperatureSteps[]",
                                       "temperatureSteps[] not valid");
        if (i > 0 && !REST_thermostat_has_temperatureStepsOrder(steps[i - 1], steps[i]))
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "temperatureSteps[]",
                                       "temperatureSteps[] needs to be ordered");
    }

    if (steps == thermostat->temperature_steps)
        return REST_OK;
    return report_sent(L, send_command(unit->id, CMD_TEMPERATURE_STEPS, payload), nullptr,
                       "thermostat.temperatureSteps");
}

static rest_result thermostat_put_adaptiveHeating(lua_State *L, const device_record *unit)
{
    const char *const key = "adaptiveHeatingModeEnabled";
    bool enabled;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, key) != REST_OK)
        return REST_OK;
    if (REST_device_is_comet_or_qn520_device(unit))
        return luarest_appendError(L, REST_ERR_NOT_AVAILABLE, key,
                                   "thermostat unit does not support adaptive heating mode");

    // The text is that of the window sensors; callers know it as it is.
    return report_sent(L, send_command(unit, CMD_ADAPTIVE_HEATING, adaptive_heating_payload{enabled}), nullptr,
                       "windowOpenMode.externalSensorUID cleanup delete");
}

static rest_result thermostat_put_remoteInstallationCommand(lua_State *L, uint32_t id, const hkr_record *thermostat)
{
    const char *const key = "triggerRemoteInstallationCommands";
    char name[25];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, key) != REST_OK)
        return REST_OK;
    if (thermostat->installation_support == HKR_INSTALLATION_UNSUPPORTED)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "%s '%s' is not supported", key, name);

    const auto step = value_of_prefix(INSTALLATION_STEPS, name);
    if (!step)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "'%s' is not a valid %s", name, key);
    if (*step == INSTALL_ADAPT && thermostat->valve_state != VALVE_INSTALL)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, key,
                                   "%s '%s' is only supported in thermostatState == THERMOSTAT_VALVE_INSTALL", key,
                                   name);
    return report_sent(L, send_command(id, CMD_THERMOSTAT_INSTALL, installation_payload{*step}), nullptr,
                       "zel_home_function_hkr_command");
}

static rest_result put_configuration_keys(lua_State *L, const unit_context &unit, const hkr_record *thermostat)
{
    const device_record *device = unit.device;
    REST_TRY(put_base_temperature(L, device, thermostat, "reducedTemperature", &temperatures_payload::reduced));
    REST_TRY(put_base_temperature(L, device, thermostat, "comfortTemperature", &temperatures_payload::comfort));
    if (!unit.is_group) {
        REST_TRY(with_table(L, -1, "windowOpenMode",
                            [&] { return thermostat_put_windowOpenMode_configuration(L, device); }));
        REST_TRY(with_table(L, -1, "temperatureOffset", [&] { return thermostat_put_temperatureOffset(L, device); }));
        REST_TRY(thermostat_put_deviceLocks(L, device, thermostat));
    }
    REST_TRY(with_table(L, -1, "temperatureRangeLock",
                        [&] { return thermostat_put_temperatureRangeLock(L, device, thermostat); }));
    REST_TRY(
        with_table(L, -1, "temperatureSteps", [&] { return thermostat_put_temperatureSteps(L, device, thermostat); }));
    REST_TRY(thermostat_put_adaptiveHeating(L, device));
    REST_TRY(put_configuration_summer_and_holidayPeriods(L, unit.id(), thermostat->periods, true, true));
    return unit.is_group ? REST_OK : thermostat_put_remoteInstallationCommand(L, unit.id(), thermostat);
}

rest_result put_thermostatInterface(lua_State *L, const unit_context &unit)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "thermostatInterface", "no valid thermostat-object");
    const hkr_record *thermostat = okue_list_get_hkr_by_id(unit.id());
    if (!thermostat)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "UID", "not a valid thermostat unit");

    REST_TRY(put_base_temperature(L, unit.device, thermostat, "setPointTemperature", &temperatures_payload::set_point));
    const rest_result boost =
        with_table(L, -1, "boost", [&] { return thermostat_put_specialMode(L, unit.id(), BOOST_UNTIL, REQUIRED); });
    REST_TRY(boost);

    // In the configuration, "windowOpenMode" may carry its settings alone.
    const presence need_enabled = unit.configuration && boost == REST_ABSENT ? OPTIONAL : REQUIRED;
    REST_TRY(with_table(L, -1, "windowOpenMode",
                        [&] { return thermostat_put_specialMode(L, unit.id(), WINDOW_OPEN_UNTIL, need_enabled); }));
    return unit.configuration ? put_configuration_keys(L, unit, thermostat) : REST_OK;
}
