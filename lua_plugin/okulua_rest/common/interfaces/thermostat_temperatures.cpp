// The temperature object, { mode, celsius }.
#include "okulua_rest/common/interfaces/interface_thermostat_common.h"

#include <cmath>

static constexpr named<uint8_t> VALVE_POSITIONS[] = {{"on", TEMPERATURE_ON}, {"off", TEMPERATURE_OFF}};

int8_t calc_temp_int8_from_float(float celsius)
{
    return std::isnan(celsius) ? 0 : int8_t(std::clamp<float>(celsius * 2, INT8_MIN, INT8_MAX));
}

void push_temperature_mode_value(lua_State *L, uint8_t temperature)
{
    if (is_celsius(temperature))
        set_number(L, "celsius", celsius_of(temperature));
    set_text(L, "mode", is_celsius(temperature) ? "temperature" : text_of(VALVE_POSITIONS, temperature));
}

void get_base_temperature(lua_State *L, const char *key, uint8_t temperature)
{
    set_table(L, key, 2, [&] { push_temperature_mode_value(L, temperature); });
}

rest_result read_temperature_object(lua_State *L, const temperature_names &names, uint8_t *temperature)
{
    char mode[25];
    float celsius = -1;
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, mode, "mode"));
    luarest_get_float_from_table(L, OPTIONAL, -1, &celsius, "celsius");

    if (std::string_view(mode).starts_with("temperature")) {
        if (!(celsius >= celsius_of(TEMPERATURE_LOWEST) && celsius <= celsius_of(TEMPERATURE_HIGHEST)))
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, names.celsius_field,
                                       "temperature has to be in the range of 8.0°C .. 28.0°C");
        *temperature = calc_temp_int8_from_float(celsius);
        return REST_OK;
    }
    const auto position = value_of_prefix(VALVE_POSITIONS, mode);
    if (!position)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, names.mode_field, "'%s' is not a valid %s", mode,
                                   names.mode_in_message);
    *temperature = *position;
    return REST_OK;
}
