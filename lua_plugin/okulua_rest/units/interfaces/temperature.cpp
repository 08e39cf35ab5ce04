// The temperature interface: a sensor's reading and, on our own sockets, its correction.
#include "protocol/payloads/temperature.h"
#include "core/temperatures.h"
#include "okulua_rest/units/interfaces.h"

constexpr int32_t MAX_TENTHS = 9998;
constexpr float MAX_OFFSET = 10;
constexpr float TENTHS_PER_DEGREE = 10;

static bool is_temperature(int32_t tenths) { return tenths >= -MAX_TENTHS && tenths <= MAX_TENTHS; }

static bool has_offset(const device_record *unit)
{
    return REST_device_is_plugSocket(unit) && REST_device_is_zel(unit);
}

static int32_t REST_round_temperature_for_device(const device_record *unit, int32_t tenths)
{
    const bool coarse = product_measures_half_degrees(unit->product_code) || REST_device_is_widgetscreen(unit);
    return coarse ? rounded_to_half_degrees(tenths) : tenths;
}

void get_temperatureInterface(lua_State *L, const unit_context &unit)
{
    const temperature_record *sensor = okue_list_get_temperature_by_id(unit.id());
    const bool known = sensor && is_temperature(sensor->tenths);
    const auto set_degrees = [&](const char *key, int32_t tenths) {
        set_number(L, key, degrees_of(REST_round_temperature_for_device(unit.device, tenths)));
    };

    luarest_newtable(L, 4);
    set_interface_state(L, unit, known);
    if (known) {
        REST_BUILD(L, set_degrees("celsius", sensor->tenths); set_time(L, "lastInfoTime", sensor->time));
        if (unit.configuration && has_offset(unit.device) && is_temperature(sensor->offset))
            REST_BUILD(L, set_degrees("offset", sensor->offset));
    }
    lua_setfield(L, -2, "temperatureInterface");
}

static rest_result put_configuration_temperatureOffset(lua_State *L, uint32_t id)
{
    float offset;
    if (luarest_get_float_from_table(L, REQUIRED, -1, &offset, "offset") != REST_OK)
        return REST_OK; // recorded, but the rest of the request still applies
    if (!(offset >= -MAX_OFFSET && offset <= MAX_OFFSET))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "offset", "offset out of range (-10.0 .. 10.0)");

    const temperature_offset_payload payload{.tenths = int32_t(offset * TENTHS_PER_DEGREE)};
    return report_sent(L, send_command(id, CMD_TEMPERATURE_OFFSET, payload), "temperature payload",
                       "temperature offset");
}

rest_result put_temperatureInterface(lua_State *L, const unit_context &unit)
{
    if (!unit.configuration || unit.is_group)
        return REST_OK;
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "temperatureInterface", "no valid temperature-object");
    if (!okue_list_get_temperature_by_id(unit.id()))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "temperatureInterface", "not a valid temperature unit");
    return has_offset(unit.device) ? put_configuration_temperatureOffset(L, unit.id()) : REST_OK;
}
