// Temperatures and periods in their REST form, for thermostat units and thermostat templates.
#pragma once

#include "core/thermostats.h"
#include "okulua_rest/common/rest.h"

constexpr float celsius_of(int half_degrees) { return float(half_degrees) * 0.5f; }
int8_t calc_temp_int8_from_float(float celsius); // half degrees, cut toward zero

// Adds "mode" and, for a temperature, "celsius" to the table on top.
void push_temperature_mode_value(lua_State *L, uint8_t temperature);

// Adds a table with these two keys.
void get_base_temperature(lua_State *L, const char *key, uint8_t temperature);

// How the errors of a temperature object name it.
struct temperature_names {
    const char *celsius_field;
    const char *mode_field;
    const char *mode_in_message;
};

// Reads the temperature object on top.
rest_result read_temperature_object(lua_State *L, const temperature_names &names, uint8_t *temperature);

// Each adds its one key to the table on top.
void get_configuration_summerPeriod(lua_State *L, const period_block &periods);
void get_configuration_holidayPeriods(lua_State *L, const period_block &periods);

// Merges "summerPeriod" and "holidayPeriods" of the object on top, as far as they are wanted, into the
// owner's periods and sends all five. A template gets them even when the object has neither key.
rest_result put_configuration_summer_and_holidayPeriods(lua_State *L, uint32_t id, const period_block &periods,
                                                        bool want_summer, bool want_holiday);
