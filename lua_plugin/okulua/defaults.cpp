// The settings and the state of the whole home.
#include "protocol/payloads/defaults.h"
#include "okulua/command.h"

#include <cmath>

constexpr size_t PALETTE_ROWS = 12;

static const smarthome_defaults_record *require_defaults(lua_State *L, const char *error)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        raise_error(L, "%s", error);
    return defaults;
}

static int check_last_is_table(lua_State *L)
{
    const int last = std::max(lua_gettop(L), 1);
    luaL_checktype(L, last, LUA_TTABLE);
    return last;
}

// The field's number, read once: its exact value, for a text too, narrowed to what the router's Lua holds.
static float require_coordinate(lua_State *L, int table, const char *key)
{
    lua_getfield(L, table, key);
    const auto value = exact_number(L, -1);
    lua_pop(L, 1);
    if (!value || !std::isfinite(float(*value)))
        raise_error(L, "format invalid");
    return float(*value);
}

static int send_defaults_if(lua_State *L, bool changed, const defaults_payload &payload)
{
    constexpr const device_record *WHOLE_HOME = nullptr;
    if (changed)
        require_sent(L, send_command(WHOLE_HOME, CMD_SMARTHOME_DEFAULTS, payload));
    lua_pushnil(L);
    return 1;
}

int pGetBoxLocation(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return 0;
    lua_newtable(L);
    set_number(L, "Latitude", float(defaults->latitude));
    set_number(L, "Longitude", float(defaults->longitude));
    return 1;
}

int pSetBoxLocation(lua_State *L)
{
    const smarthome_defaults_record *stored = require_defaults(L, "defaults open error");
    const int table = check_last_is_table(L);

    defaults_payload payload = defaults_payload_from(*stored);
    payload.longitude = require_coordinate(L, table, "Longitude");
    payload.latitude = require_coordinate(L, table, "Latitude");
    return send_defaults_if(L, payload.latitude != stored->latitude || payload.longitude != stored->longitude, payload);
}

int pGetEnergyDefaults(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return 0;
    lua_newtable(L);
    set_integer(L, "Tarif", defaults->electricity_rate);
    set_integer(L, "CO2Emission", defaults->co2_emission);
    return 1;
}

// The field's exact number: NaN and infinity are none.
static double require_energy_figure(lua_State *L, int table, const char *key)
{
    lua_getfield(L, table, key);
    const auto value = exact_number(L, -1);
    lua_pop(L, 1);
    if (!value || !std::isfinite(*value))
        raise_error(L, "EnergyDefaults Format error");
    return *value;
}

// Rounded once; the range is that of the rounded value.
static uint32_t rounded_figure(lua_State *L, double value, const char *key)
{
    const auto rounded = rounded_word(value);
    if (!rounded)
        raise_error(L, "%s out of range", key);
    return *rounded;
}

int pSetEnergyDefaults(lua_State *L)
{
    const smarthome_defaults_record *stored = require_defaults(L, "open defaults");
    const int table = check_last_is_table(L);

    // Both must be numbers before either is rounded.
    const double tariff = require_energy_figure(L, table, "Tarif");
    const double emission = require_energy_figure(L, table, "CO2Emission");
    defaults_payload payload = defaults_payload_from(*stored);
    payload.electricity_rate = rounded_figure(L, tariff, "Tarif");
    payload.co2_emission = rounded_figure(L, emission, "CO2Emission");
    return send_defaults_if(
        L, payload.electricity_rate != stored->electricity_rate || payload.co2_emission != stored->co2_emission,
        payload);
}

static void set_color(lua_State *L, const palette_color &color)
{
    set_integer(L, "hue", color.hue);
    set_integer(L, "saturation", color.saturation);
    set_integer(L, "value", color.value);
}

static void append_palette_row(lua_State *L, const smarthome_defaults_record *defaults, size_t row)
{
    append_table(L, [&] {
        for (size_t i = row; i < std::size(defaults->palette); i += PALETTE_ROWS)
            append_table(L, [&] {
                set_color(L, defaults->palette[i]);
                set_integer(L, "name_enum", defaults->palette[i].name_id);
                set_text(L, "name", defaults->palette[i].name);
            });
    });
}

int pGetDefaultColors(lua_State *L)
{
    const smarthome_defaults_record *defaults = require_defaults(L, "open defaults");
    lua_newtable(L);
    set_table(L, "hs", [&] {
        for (const palette_color &color : defaults->palette)
            append_table(L, [&] { set_color(L, color); });
    });
    set_table(L, "hs2d", [&] {
        for (size_t row = 0; row < PALETTE_ROWS; row++)
            append_palette_row(L, defaults, row);
    });
    set_table(L, "temperature", [&] {
        for (const uint16_t kelvin : defaults->color_temperatures)
            append_integer(L, kelvin);
    });
    return 1;
}

int pGetGeofenceFeatureFlag(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    lua_newtable(L);
    set_integer(L, "FeatureFlagGeofence", defaults ? defaults->geofence_enabled : 0);
    return 1;
}

int pGetSmarthomeState(lua_State *L)
{
    const box_master_record *master = client_initialised() ? okue_list_get_is_box_master() : nullptr;
    lua_newtable(L);
    set_integer(L, "isRunning", client_initialised());
    set_integer(L, "isSmarthomeMaster", master && master->is_master);
    return 1;
}
