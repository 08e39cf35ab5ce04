// Which interfaces a unit has, and the order in which they are read and written.
#include "okulua_rest/units/interfaces.h"

enum reach { ALL_UNITS, NO_GROUPS, CONFIGURATION_ONLY };

struct interface_getter {
    bool (*has_interface)(const device_record *);
    reach shown_for;
    void (*get)(lua_State *, const unit_context &);
};

struct interface_putter {
    const char *key;
    rest_result (*put)(lua_State *, const unit_context &);
    bool counts_in_overview = true; // when false, it also cancels the interfaces found before it
};

static constexpr interface_getter GETTERS[] = {
    {REST_device_is_alert, NO_GROUPS, get_alertInterface},
    {REST_device_is_blind, ALL_UNITS, get_blindInterface},
    {REST_device_is_button, NO_GROUPS, get_buttonInterface},
    {REST_device_is_color, ALL_UNITS, get_colorControlInterface},
    {REST_device_is_humiditySensor, NO_GROUPS, get_humidityInterface},
    {REST_device_is_illuminanceSensor, NO_GROUPS, get_illuminanceInterface},
    {REST_device_is_level, ALL_UNITS, get_levelControlInterface},
    {REST_device_is_multimeterSensor, ALL_UNITS, get_multimeterInterface},
    {REST_device_is_onOff, ALL_UNITS, get_onOffInterface},
    {REST_device_is_temperatureSensor, NO_GROUPS, get_temperatureInterface},
    {REST_device_is_zelSmartMeter, ALL_UNITS, get_smartmeterInterface},
    {REST_device_is_thermostat, ALL_UNITS, get_thermostatInterface},
    {REST_device_is_widgetscreen, CONFIGURATION_ONLY, get_widgetInterface},
};

static constexpr interface_putter PUTTERS[] = {
    {"alertInterface", put_alertInterface},
    {"blindInterface", put_blindInterface},
    {"buttonInterface", put_buttonInterface},
    {"colorControlInterface", put_colorControlInterface},
    {"levelControlInterface", put_levelControlInterface},
    {"multimeterInterface", put_multimeterInterface, false},
    {"onOffInterface", put_onOffInterface},
    {"temperatureInterface", put_temperatureInterface},
    {"thermostatInterface", put_thermostatInterface},
    {"widgetInterface", put_widgetInterface},
};

static bool reaches(reach shown_for, const unit_context &unit)
{
    return shown_for == ALL_UNITS || (shown_for == NO_GROUPS ? !unit.is_group : unit.configuration);
}

void get_base_unit_interfaces(lua_State *L, const unit_context &unit)
{
    lua_newtable(L);
    for (const interface_getter &getter : GETTERS)
        if (reaches(getter.shown_for, unit) && getter.has_interface(unit.device))
            REST_BUILD(L, getter.get(L, unit));
    lua_setfield(L, -2, "interfaces");
}

rest_result put_unit_interfaces(lua_State *L, const unit_context &unit)
{
    rest_result result = REST_OK;
    bool found = false;
    for (const interface_putter &putter : PUTTERS)
        result |= with_table(L, -1, putter.key, [&] {
            found = putter.counts_in_overview;
            return putter.put(L, unit);
        });

    if (!found && !unit.configuration)
        return luarest_appendError(L, REST_ERR_MISSING, "interfaces", "no valid interfaces found");
    return result;
}
