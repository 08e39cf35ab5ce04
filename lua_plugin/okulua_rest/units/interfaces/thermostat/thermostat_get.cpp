// Reading "thermostatInterface".
#include "okulua_rest/common/device_lock.h"
#include "okulua_rest/units/interfaces/thermostat/thermostat.h"

constexpr int THERMOSTAT_KEYS = 16;

static constexpr named<uint8_t> VALVE_STATES[] = {
    {"noAdapt", VALVE_NOT_ADAPTED},   {"valveShort", VALVE_SHORT_STROKE},
    {"valveMotion", VALVE_NO_MOTION}, {"valveInstallRun", VALVE_INSTALL_RUNNING},
    {"valveInstall", VALVE_INSTALL},  {"valveAdapt", VALVE_ADAPTING},
};

static void get_special_mode(lua_State *L, const hkr_record *thermostat, special_mode mode)
{
    const bool running = special_mode_is_running(thermostat, mode);
    set_bool(L, "enabled", running);
    if (running)
        set_integer(L, "endTime", thermostat->special_mode_end);
    else
        set_nan(L, "endTime");
}

static void get_base_thermostat_enabled_endTime(lua_State *L, const device_record *unit, const hkr_record *thermostat)
{
    if (REST_device_is_comet_or_qn520_device(unit)) {
        set_bool(L, "enabled", thermostat->flags & HKR_WINDOW_OPEN);
        set_nan(L, "endTime");
    } else {
        get_special_mode(L, thermostat, WINDOW_OPEN_UNTIL);
    }
}

static void get_base_nextChange(lua_State *L, const device_record *unit)
{
    const hkr_nextchange_info *next = next_change_of(unit);
    const uint64_t time = next ? next->time.get() : 0;
    lua_createtable(L, 0, 2);
    set_time(L, "changeTime", time);
    if (time != 0)
        REST_BUILD(L, get_base_temperature(L, "temperatureChange", next->temperature));
    lua_setfield(L, -2, "nextChange");
}

static void get_base_temperatureRangeLock(lua_State *L, const unit_context &unit, const hkr_record *thermostat)
{
    lua_createtable(L, 0, 3);
    set_bool(L, unit.configuration ? "temperatureLockEnabled" : "isTemperatureLock", thermostat->range_lock_enabled);
    REST_BUILD(L, get_base_temperature(L, "minimum", thermostat->range_lock_minimum));
    REST_BUILD(L, get_base_temperature(L, "maximum", thermostat->range_lock_maximum));
    lua_setfield(L, -2, "temperatureRangeLock");
}

static void get_base_temperatureSteps(lua_State *L, const hkr_record *thermostat)
{
    lua_createtable(L, int(thermostat->temperature_steps.size()), 0);
    for (const uint8_t step : thermostat->temperature_steps) {
        lua_createtable(L, 0, 2);
        REST_BUILD(L, push_temperature_mode_value(L, step));
        append_value(L);
    }
    luarest_setList(L, -2, "temperatureSteps");
}

static void get_base_thermostatInterface(lua_State *L, const unit_context &unit, const hkr_record *thermostat)
{
    if (!unit.is_group)
        set_text(L, "thermostatState", text_of(VALVE_STATES, thermostat->valve_state, "noError"));
    REST_BUILD(L, get_base_temperature(L, "setPointTemperature", thermostat->set_point));
    REST_BUILD(L, get_base_temperature(L, "reducedTemperature", thermostat->reduced));
    REST_BUILD(L, get_base_temperature(L, "comfortTemperature", thermostat->comfort));
    if (!unit.is_group)
        REST_BUILD(L, get_base_deviceLock(L, unit.device, thermostat->lock, unit.configuration));
    REST_BUILD(L, set_table(L, "boost", 2, [&] { get_special_mode(L, thermostat, BOOST_UNTIL); }));
    if (!REST_device_is_comet_or_qn520_device(unit.device))
        set_bool(L, "isAdaptiveActive", thermostat->flags & HKR_ADAPTIVE_HEATING_RUNNING);

    const auto holidays = holidays_of(thermostat->periods);
    set_bool(L, "isHolidayActive", std::any_of(holidays.begin(), holidays.end(), period_is_active));
    set_bool(L, "isSummertimeActive", period_is_active(thermostat->periods[SUMMER_PERIOD]));
    REST_BUILD(L, get_base_nextChange(L, unit.device));
    if (REST_thermostat_has_temperatureRangeLock(unit.device))
        REST_BUILD(L, get_base_temperatureRangeLock(L, unit, thermostat));
    if (REST_thermostat_has_temperatureSteps(unit.device, thermostat))
        REST_BUILD(L, get_base_temperatureSteps(L, thermostat));
    set_bool(L, "isRemoteInstallationSupported", thermostat->installation_support != HKR_INSTALLATION_UNSUPPORTED);
}

static void get_windowOpenMode(lua_State *L, const unit_context &unit, const hkr_record *thermostat)
{
    set_table(L, "windowOpenMode", 2, [&] {
        get_base_thermostat_enabled_endTime(L, unit.device, thermostat);
        if (unit.configuration && !unit.is_group)
            get_configuration_windowOpenMode(L, unit.device, thermostat);
    });
}

static void get_overview_thermostatInterface(lua_State *L, const unit_context &unit, const hkr_record *thermostat)
{
    REST_BUILD(L, get_windowOpenMode(L, unit, thermostat));
}

static void get_configuration_thermostatInterface(lua_State *L, const unit_context &unit, const hkr_record *thermostat)
{
    REST_BUILD(L, get_windowOpenMode(L, unit, thermostat));
    if (!unit.is_group)
        REST_BUILD(L, set_table(L, "temperatureOffset",
                                [&] { get_configuration_temperatureOffset(L, unit.device, thermostat); }));
    if (!REST_device_is_comet_or_qn520_device(unit.device))
        set_bool(L, "adaptiveHeatingModeEnabled", thermostat->adaptive_heating);
    REST_BUILD(L, get_configuration_summerPeriod(L, thermostat->periods));
    REST_BUILD(L, get_configuration_holidayPeriods(L, thermostat->periods));
}

void get_thermostatInterface(lua_State *L, const unit_context &unit)
{
    const hkr_record *thermostat = okue_list_get_hkr_by_id(unit.id());
    lua_createtable(L, 0, THERMOSTAT_KEYS);
    set_interface_state(L, unit, thermostat);
    if (thermostat) {
        const auto get_view =
            unit.configuration ? get_configuration_thermostatInterface : get_overview_thermostatInterface;
        REST_BUILD(L, get_base_thermostatInterface(L, unit, thermostat));
        REST_BUILD(L, get_view(L, unit, thermostat));
    }
    lua_setfield(L, -2, "thermostatInterface");
}
