// The tables of sensors and meters.
#include "core/hex.h"
#include "core/statistics_request.h"
#include "core/temperatures.h"
#include "okulua/device_order.h"
#include "okulua/unit_tables.h"

static int32_t oku_lua_round_0_5_Celsius(const device_record *device, int32_t tenths)
{
    const bool is_coarse = device->is_wall_display() || product_measures_half_degrees(device->product_code);
    return is_coarse ? rounded_to_half_degrees(tenths) : tenths;
}

bool lua_push_temperature(lua_State *L, const temperature_record *unit, table_form form)
{
    const device_record *device = okue_list_get_device_by_id(unit->id);
    if (!device)
        return false;
    luarest_newtable(L, 4);
    if (!form.compact)
        set_integer(L, "ID", unit->id);
    set_integer(L, "Celsius", oku_lua_round_0_5_Celsius(device, unit->tenths));
    set_integer(L, "Offset", unit->offset);
    set_integer(L, "LastTempState", unit->time);
    return true;
}

bool lua_push_humidity_table(lua_State *L, const humidity_record *unit, table_form)
{
    luarest_newtable(L, 3);
    set_integer(L, "ID", unit->id);
    set_integer(L, "Humidity", unit->percent);
    set_integer(L, "LastHumidityState", unit->time);
    return true;
}

bool lua_push_illuminance_table(lua_State *L, const illuminance_record *unit, table_form)
{
    luarest_newtable(L, 3);
    set_integer(L, "ID", unit->id);
    set_integer(L, "lux", unit->lux);
    set_integer(L, "LastIlluminanceState", unit->time);
    return true;
}

static void okulua_push_observe_table(lua_State *L, const device_record *device)
{
    luarest_newtable(L, 5);
    if (const multimeter_record *meter = okue_list_get_multimeter_by_id(device->id)) {
        set_integer(L, "ID", meter->id);
        set_integer(L, "mode", meter->observe_mode);
        set_integer(L, "action", meter->observe_action);
        set_integer(L, "duration", meter->observe_duration);
        set_integer(L, "limit", meter->observe_limit);
    }
}

static int32_t or_zero(int32_t reading) { return reading == METER_NO_VALUE ? 0 : reading; }

bool lua_push_multimeter_table(lua_State *L, const multimeter_record *unit, table_form form)
{
    luarest_newtable(L, form.compact ? 6 : 11);
    set_integer(L, "Power", or_zero(unit->power));
    set_integer(L, "LastInfoPower", unit->power_time);
    set_integer(L, "Voltage", or_zero(unit->voltage));
    set_integer(L, "LastInfoVoltage", unit->voltage_time);
    set_integer(L, "Energie", unit->energy);
    set_integer(L, "LastInfoEnergy", unit->energy_time);
    if (form.compact)
        return true;

    set_integer(L, "ID", unit->id);
    set_integer(L, "Current", or_zero(unit->current));
    set_integer(L, "LastInfoCurrent", unit->current_time);
    set_integer(L, "PowerFactor", or_zero(unit->power_factor));
    if (const device_record *device = okue_list_get_device_by_id(unit->id); device && device->present()) {
        okulua_push_observe_table(L, device);
        lua_setfield(L, -2, "PowerObserve");
    }
    return true;
}

bool lua_push_smartmeter_table(lua_State *L, const smartmeter_record *unit, table_form)
{
    luarest_newtable(L, 2);
    set_table(L, "Changes", [&] {
        int index = 0; // the pages count these from 0
        for (const meter_change &change : unit->changes) {
            if (change.time == 0)
                continue;
            luarest_newtable(L, 3);
            set_integer(L, "timestamp", change.time);
            set_integer(L, "energyOld", change.energy_before);
            set_integer(L, "energyNew", change.energy_after);
            lua_rawseti(L, -2, index++);
        }
    });
    set_text(L, "SmartmeterID", hex_text(unit->meter_id));
    return true;
}

int pGetObserve(lua_State *L)
{
    const device_record *device = okue_list_get_device_by_id(okulua_get_device_id_arg(L, 1));
    if (!device)
        raise_error(L, "no device or no motion detector");
    if (device->present())
        okulua_push_observe_table(L, device);
    else
        lua_pushnil(L);
    return 1;
}

int pGetMultimeter(lua_State *L)
{
    const multimeter_record *meter = okue_list_get_multimeter_by_id(okulua_get_device_id_arg(L, 1));
    if (!meter)
        return 0;
    lua_push_multimeter_table(L, meter, {});
    okulua_socket_send_refresh(meter->id, REFRESH_READINGS);
    return 1;
}

int pGetSwitchDevicesPower(lua_State *L)
{
    uint32_t sum = 0;
    for (const device_record *device : walk(zel_home_getcheck_next_device)) {
        const multimeter_record *meter = device->connected() ? okue_list_get_multimeter_by_id(device->id) : nullptr;
        if (!meter)
            continue;
        if (meter->power != MEASUREMENT_MISSING)
            sum += or_zero(meter->power);
        okulua_socket_send_refresh(device->id, REFRESH_READINGS);
    }
    luarest_pushinteger(L, int32_t(sum));
    return 1;
}
