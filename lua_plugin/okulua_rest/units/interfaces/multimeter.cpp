// The multimeter interface: what a power meter last reported, and what its energy costs.
#include "okulua_rest/units/interfaces/multimeter.h"

#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/units/interfaces.h"

constexpr int MULTIMETER_KEYS = 10;
constexpr int32_t REST_CURRENT_DIVISOR = 10; // REST shows a tenth of the record's current, cut toward zero

static bool is_measured(int32_t value) { return value != MEASUREMENT_MISSING && value != METER_NO_VALUE; }

static void set_measurements(lua_State *L, const multimeter_record &meter)
{
    const auto set = [L](const char *key, int32_t value, const char *time_key, uint64_t time) {
        set_integer(L, key, value);
        set_time(L, time_key, time);
    };
    if (is_measured(meter.power))
        set("power", rest_power_of(meter.power), "lastInfoTimePower", meter.power_time);
    if (is_measured(meter.voltage))
        set("voltage", meter.voltage, "lastInfoTimeVoltage", meter.voltage_time);
    if (is_measured(meter.current))
        set("current", meter.current / REST_CURRENT_DIVISOR, "lastInfoTimeCurrent", meter.current_time);
    if (meter.energy != MEASUREMENT_MISSING)
        set("energy", meter.energy, "lastInfoTimeEnergy", meter.energy_time);
}

void get_multimeterInterface(lua_State *L, const unit_context &unit)
{
    const multimeter_record *meter = okue_list_get_multimeter_by_id(unit.id());
    const bool known = meter && (is_measured(meter->power) || is_measured(meter->voltage));

    luarest_newtable(L, MULTIMETER_KEYS);
    set_interface_state(L, unit, known);
    if (known) {
        REST_BUILD(L, set_measurements(L, *meter));
        REST_BUILD(L, get_base_globals_energyKeyFigures(L));
    }
    lua_setfield(L, -2, "multimeterInterface");
}

rest_result put_multimeterInterface(lua_State *L, const unit_context &unit)
{
    if (!unit.configuration)
        return luarest_appendError(L, REST_ERR_NO_RIGHTS, "multimeterInterface",
                                   "missing rights for writing to multimeterInterface");
    if (!okue_list_get_multimeter_by_id(unit.id()))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "multimeterInterface", "not a valid multimeter unit");

    REST_TRY(with_table(L, -1, "energyKeyFigures", [&] { return put_configuration_energyKeyFigures(L); }));
    return REST_OK;
}
