#include "okulua_rest/common/base_globals.h"

#include "core/dates.h"
#include "protocol/payloads/defaults.h"

constexpr float HUNDREDTHS = 100;
constexpr float MAX_ELECTRICITY_RATE = 10000;

rest_result report_no_globals(lua_State *L, const char *field)
{
    return luarest_appendError(L, REST_ERR_INTERNAL, field, "no smarthome globals for astronomic location available");
}

static void append_palette(lua_State *L, std::span<const palette_color> palette)
{
    int preset_id = 0;
    for (const palette_color &color : palette)
        append_table(L, [&] {
            set_integer(L, "hueFromPalette", color.hue);
            set_integer(L, "saturationFromPalette", color.saturation);
            set_integer(L, "nameId", color.name_id);
            set_integer(L, "presetId", ++preset_id);
        });
}

void get_base_globals_zelPresets(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults) {
        luarest_appendError(L, REST_ERR_INTERNAL, "zelPresets", "no valid smarthome globals found");
        return;
    }
    set_table(L, "zelPresets", [&] {
        set_list(L, "hsColorPalette", [&] { append_palette(L, defaults->palette); });
        set_list(L, "colorTemperaturePaletteList", [&] {
            for (const uint16_t kelvin : defaults->color_temperatures)
                append_integer(L, kelvin);
        });
    });
}

void get_base_globals_location(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        report_no_globals(L, "astronomic");
    set_table(L, "location", [&] {
        set_number(L, "latitude", defaults ? float(defaults->latitude) : 0);
        set_number(L, "longitude", defaults ? float(defaults->longitude) : 0);
    });
}

static float rate_of(uint32_t hundredths) { return float(hundredths / double(HUNDREDTHS)); }

// Cuts off what is less than a hundredth. As a float 0.53 is a little below 0.53, and must not lose one.
static uint32_t hundredths_of(float rate)
{
    const auto cut = uint32_t(double(rate) * HUNDREDTHS);
    return rate_of(cut + 1) <= rate ? cut + 1 : cut;
}

void get_base_globals_energyKeyFigures(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults) {
        report_no_globals(L, "energyKeyFigures");
        return;
    }
    set_table(L, "energyKeyFigures", [&] {
        set_number(L, "electricityRate", rate_of(defaults->electricity_rate));
        set_integer(L, "co2emmissions", defaults->co2_emission);
    });
}

static rest_result read_coordinate(lua_State *L, const char *key, int limit, be<double> *coordinate)
{
    auto degrees = float(*coordinate);
    const bool given = luarest_get_float_from_table(L, OPTIONAL, -1, &degrees, key) == REST_OK;
    if (given && !(degrees >= -limit && degrees <= limit))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "location.%s out of range (-%d .. +%d)", key, limit,
                                   limit);
    *coordinate = degrees;
    return REST_OK;
}

rest_result put_configuration_location(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return report_no_globals(L, "astronomic");

    defaults_payload payload = defaults_payload_from(*defaults);
    REST_TRY(read_coordinate(L, "latitude", 90, &payload.latitude));
    REST_TRY(read_coordinate(L, "longitude", 180, &payload.longitude));
    if (payload.latitude == defaults->latitude && payload.longitude == defaults->longitude)
        return REST_OK;

    if (!send_command(NO_DEVICE, CMD_SMARTHOME_DEFAULTS, payload))
        return luarest_appendError(L, REST_ERR_INTERNAL, "astro", "send astro location failed");
    return REST_OK;
}

rest_result put_configuration_energyKeyFigures(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return luarest_appendError(L, REST_ERR_INTERNAL, "energyKeyFigures",
                                   "no smarthome globals for energyKeyFigures globals available");

    defaults_payload payload = defaults_payload_from(*defaults);
    uint32_t co2_emission = defaults->co2_emission;
    REST_TRY(luarest_get_word_from_table(L, OPTIONAL, -1, &co2_emission, "co2emmissions"));
    payload.co2_emission = co2_emission;

    if (float rate; luarest_get_float_from_table(L, OPTIONAL, -1, &rate, "electricityRate") == REST_OK) {
        if (!(rate >= 0 && rate <= MAX_ELECTRICITY_RATE))
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "electricityRate", "out of range");
        payload.electricity_rate = hundredths_of(rate);
    }
    if (payload.co2_emission == defaults->co2_emission && payload.electricity_rate == defaults->electricity_rate)
        return REST_OK;

    if (!send_command(NO_DEVICE, CMD_SMARTHOME_DEFAULTS, payload))
        return luarest_appendError(L, REST_ERR_INTERNAL, "energyKeyFigures", "send energyKeyFigures failed");
    return REST_OK;
}

void calc_date_from_unix_timestamp(lua_State *L, int64_t time, short_date *date)
{
    if (const auto local = local_date_of(time))
        *date = *local;
    else
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "timestamp conversion failed");
}
