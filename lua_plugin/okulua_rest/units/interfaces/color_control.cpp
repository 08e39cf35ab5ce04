// The colorControl interface: a lamp's hue and saturation, or its colour temperature.
#include "okulua_rest/units/interfaces/color_control.h"

#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/units/interfaces.h"
#include "protocol/payloads/lamp.h"

constexpr uint32_t MAX_HUE = 359;
constexpr uint32_t MAX_SATURATION = 255;
constexpr uint32_t MAX_COLOR_TEMPERATURE = 10000;

static constexpr named<uint32_t> COLOR_MODES[] = {
    {"hueSaturation", COLOR_MODE_HS},
    {"temperature", COLOR_MODE_TEMPERATURE},
};

rest_result report_no_palette(lua_State *L, const char *field)
{
    return luarest_appendError(L, REST_ERR_INTERNAL, field, "no valid smarthome globals found");
}

const palette_color *find_held_color(const smarthome_defaults_record *defaults, const color_state &color)
{
    for (const palette_color &preset : defaults->palette)
        if (preset.hue == color.hue && preset.saturation == color.saturation)
            return &preset;
    return nullptr;
}

void set_color_preset(lua_State *L, const smarthome_defaults_record *defaults, const palette_color *preset)
{
    set_integer(L, "hueFromPalette", preset->hue);
    set_integer(L, "saturationFromPalette", preset->saturation);
    set_integer(L, "nameId", preset->name_id);
    set_integer(L, "presetId", preset - defaults->palette + 1);
}

const palette_color *read_color_preset(lua_State *L, const smarthome_defaults_record *defaults, const char *complaint)
{
    uint32_t id = 0;
    luarest_get_uint32_t_from_table(L, REQUIRED, -1, &id, "presetId");
    if (id >= 1 && id <= std::size(defaults->palette))
        return &defaults->palette[id - 1];
    luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "presetId", "%s", complaint);
    return nullptr;
}

static void set_supported_modes(lua_State *L, uint32_t supported)
{
    set_table(L, "supportedColorModes", [&] {
        for (const auto &mode : COLOR_MODES)
            if (supported & 1u << mode.value)
                append_text(L, mode.text);
        if (lua_objlen(L, -1) == 0)
            append_text(L, "unknown");
    });
}

static void set_hue_and_saturation(lua_State *L, const color_state &color)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults) {
        report_no_palette(L, "activeColorPreset");
        return;
    }
    set_table(L, "hsColor", [&] {
        set_integer(L, "hue", color.unmapped_hue);
        set_integer(L, "saturation", color.unmapped_saturation);
    });
    set_table(L, "activeHsColorPreset", [&] {
        const bool mapped = color.hue != color.unmapped_hue && color.saturation != color.unmapped_saturation;
        if (const palette_color *preset = mapped ? find_held_color(defaults, color) : nullptr)
            set_color_preset(L, defaults, preset);
    });
}

static void get_base_colorControlInterface(lua_State *L, const color_state &color)
{
    if (color.mode == COLOR_MODE_HS)
        set_hue_and_saturation(L, color);
    else if (color.mode == COLOR_MODE_TEMPERATURE)
        set_integer(L, "colorTemperature", color.temperature());
}

static void get_configuration_colorControlInterface(lua_State *L) { REST_BUILD(L, get_base_globals_zelPresets(L)); }

void get_colorControlInterface(lua_State *L, const unit_context &unit)
{
    const color_control_record *lamp = okue_list_get_color_control_by_id(unit.id());
    luarest_newtable(L, 5);
    set_interface_state(L, unit, lamp);
    if (lamp) {
        set_text(L, "currentColorMode", text_of(COLOR_MODES, lamp->current.mode));
        set_supported_modes(L, lamp->supported_modes);
        REST_BUILD(L, get_base_colorControlInterface(L, lamp->current));
        if (unit.configuration)
            REST_BUILD(L, get_configuration_colorControlInterface(L));
    }
    lua_setfield(L, -2, "colorControlInterface");
}

static bool is_offered_color(const smarthome_defaults_record *defaults, uint32_t hue, uint32_t saturation)
{
    return std::any_of(std::begin(defaults->palette), std::end(defaults->palette), [&](const palette_color &preset) {
        return preset.offered_hue == hue && preset.offered_saturation == saturation;
    });
}

static rest_result put_hsColor(lua_State *L, uint32_t id, const smarthome_defaults_record *defaults)
{
    // A missing value is reported twice: as missing, and as out of range.
    uint32_t hue = UINT32_MAX, saturation = UINT32_MAX;
    luarest_get_uint32_t_from_table(L, REQUIRED, -1, &hue, "hue");
    luarest_get_uint32_t_from_table(L, REQUIRED, -1, &saturation, "saturation");
    if (hue > MAX_HUE)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "hue", "hsColor.hue out of range (0 .. 359)");
    if (saturation > MAX_SATURATION)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "saturation",
                                   "hsColor.saturation out of range (0 .. 255)");

    // One step aside keeps a free colour from being taken for the preset. Saturation 0 steps up: wrapped to 255 it
    // would be far from what was asked, and left at 0 it would still be the preset.
    if (is_offered_color(defaults, hue, saturation))
        saturation = saturation > 0 ? saturation - 1 : 1;

    const color_payload payload{.mode = COLOR_MODE_HS,
                                .value = uint16_t(hue),
                                .saturation = uint8_t(saturation),
                                .hs_mode = HS_MODE_DEFAULT,
                                .free_color = true};
    return report_sent(L, send_command(id, CMD_COLOR, payload), "hsColor", "colorControl");
}

static rest_result put_activeHsColorPreset(lua_State *L, uint32_t id, const smarthome_defaults_record *defaults)
{
    const palette_color *preset = read_color_preset(L, defaults, "activeHsColorPreset.presetId out of range");
    if (!preset)
        return REST_ERR_OUT_OF_RANGE;

    const color_payload payload{
        .mode = COLOR_MODE_HS, .value = preset->hue, .saturation = preset->saturation, .hs_mode = HS_MODE_DEFAULT};
    return report_sent(L, send_command(id, CMD_COLOR, payload), "activeHsColorPreset", "colorControl");
}

static rest_result put_colorTemperature(lua_State *L, uint32_t id)
{
    uint32_t kelvin;
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &kelvin, "colorTemperature") != REST_OK)
        return REST_OK;
    if (kelvin > MAX_COLOR_TEMPERATURE)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "colorTemperature",
                                   "colorTemperature out of range (0 .. 10000)");

    const color_payload payload{.mode = COLOR_MODE_TEMPERATURE, .value = uint16_t(kelvin)};
    return report_sent(L, send_command(id, CMD_COLOR, payload), "colorTemperature", "colorTemperature");
}

rest_result put_colorControlInterface(lua_State *L, const device_record *record)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return report_no_palette(L, "colorControlInterface");
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "colorControlInterface", "not a valid colorControl-object");

    const uint32_t id = record->id;
    REST_TRY(with_table(L, -1, "hsColor", [&] { return put_hsColor(L, id, defaults); }));
    REST_TRY(with_table(L, -1, "activeHsColorPreset", [&] { return put_activeHsColorPreset(L, id, defaults); }));
    return put_colorTemperature(L, id);
}

rest_result put_colorControlInterface(lua_State *L, const unit_context &unit)
{
    return put_colorControlInterface(L, unit.device);
}

rest_result put_unit_colorControlInterface(lua_State *L, const device_record *unit)
{
    if (!unit || !okue_list_get_color_control_by_id(unit->id))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "colorControlInterface", "not a valid colorControl unit");
    return put_colorControlInterface(L, unit);
}
