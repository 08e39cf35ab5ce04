// What a unit does when its power returns: its state, and a lamp's level and colour.
#include "okulua_rest/units/interfaces/color_control.h"
#include "okulua_rest/units/interfaces/on_off/settings.h"
#include "protocol/payloads/lamp.h"
#include "protocol/payloads/switch.h"

constexpr int MAX_MODES = 3; // a state, the level and a colour

enum mode_flag : uint8_t {
    MODE_OFF = 1,
    MODE_ON = 2,
    MODE_LAST_STATE = 4,
    MODE_LEVEL = 8,
    MODE_HS_COLOR = 16,
    MODE_COLOR_TEMPERATURE = 32,
};

static constexpr named<uint8_t> MODE_FLAGS[] = {
    {"off", MODE_OFF},
    {"on", MODE_ON},
    {"lastState", MODE_LAST_STATE},
    {"level", MODE_LEVEL},
    {"hsColor", MODE_HS_COLOR},
    {"colorTemperature", MODE_COLOR_TEMPERATURE},
};
static constexpr named<uint32_t> STATES[] = {
    {"off", POWER_ON_OFF}, {"on", POWER_ON_ON}, {"lastState", POWER_ON_LAST_STATE}};

static bool has_power_on_behaviour(const device_record *unit)
{
    return REST_device_is_zel(unit) || REST_device_is_zigbee(unit);
}

// Fills the "color" table on top, and gives the flag of what it shows, or 0.
static uint8_t fill_color(lua_State *L, const smarthome_defaults_record *defaults, const color_state &color)
{
    if (color.mode == COLOR_MODE_HS && color.hue != 0 && color.saturation != 0) {
        const palette_color *preset = find_held_color(defaults, color);
        if (!preset)
            return 0;
        set_table(L, "hsColorPreset", [&] { set_color_preset(L, defaults, preset); });
        return MODE_HS_COLOR;
    }
    if (color.mode == COLOR_MODE_TEMPERATURE && color.temperature() != POWER_ON_NO_VALUE) {
        set_integer(L, "colorTemperature", color.temperature());
        return MODE_COLOR_TEMPERATURE;
    }
    luarest_appendError(L, REST_ERR_INTERNAL, "colorMode", "no valid power_on color mode available");
    return 0;
}

static uint8_t set_color(lua_State *L, const color_state &color, bool switches_on)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    const bool has_color =
        color.mode != COLOR_MODE_NONE && (color.hue != 0 || color.temperature() != POWER_ON_NO_VALUE);
    uint8_t shown = 0;
    if (!defaults)
        report_no_palette(L, "powerOnBehaviour");
    else if (switches_on && has_color)
        set_table(L, "color", [&] { shown = fill_color(L, defaults, color); });
    return shown;
}

void get_configuration_powerOnBehaviour(lua_State *L, const device_record *unit, const simpleonoff_record *relay)
{
    if (!has_power_on_behaviour(unit))
        return;
    const bool switches_on = relay->power_on_mode == POWER_ON_ON;
    uint8_t shown = 0;

    lua_newtable(L);
    const level_control_record *level = okue_list_get_level_control_by_id(unit->id);
    if (switches_on && level && level->power_on_percent != POWER_ON_NO_VALUE) {
        set_integer(L, "level", level->power_on_percent);
        shown = MODE_LEVEL;
    }
    if (const color_control_record *lamp = okue_list_get_color_control_by_id(unit->id))
        REST_BUILD(L, shown |= set_color(L, lamp->power_on, switches_on));
    set_table(L, "modes", [&] {
        append_text(L, text_of(STATES, relay->power_on_mode));
        for (const auto &flag : MODE_FLAGS)
            if (shown & flag.value)
                append_text(L, flag.text);
    });
    lua_setfield(L, -2, "powerOnBehaviour");
}

// Reads the "modes" list on top.
static rest_result put_configuration_powerOnBehaviour_modes(lua_State *L, const device_record *unit,
                                                            uint32_t current_mode, uint8_t *mask)
{
    int count = 0;
    for (char name[18]; count < MAX_MODES && luarest_get_raw_string_from_table(L, -1, count + 1, name) == REST_OK;
         count++)
        *mask |= value_of_prefix(MODE_FLAGS, name).value_or(0);
    if (count == 0)
        return luarest_appendError(L, REST_ERR_MISSING, "mode", "provide at least one powerOnBehaviour.modes type");
    if (!(*mask & (MODE_OFF | MODE_LAST_STATE | MODE_ON)))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "powerOnBehaviour.modes",
                                   "no valid powerOnBehaviour.modes is set");

    const uint32_t mode = *mask & MODE_OFF ? POWER_ON_OFF : *mask & MODE_LAST_STATE ? POWER_ON_LAST_STATE : POWER_ON_ON;
    if (mode == current_mode)
        return REST_OK;
    return report_sent(L, send_command(unit, CMD_SWITCH_LOCK, lock_payload{.power_on_mode = mode}), nullptr,
                       "onOff.powerOnBehaviour.modes");
}

static rest_result report_mode_needs(lua_State *L, const char *mode, const char *needed)
{
    return luarest_appendError(L, REST_ERR_MISSING, "powerOnBehaviour.mode",
                               "when selecting %s as a powerOnBehaviour.mode, %s needs to be provided", mode, needed);
}

// The error says "level" for the colour too.
template <class Payload>
static rest_result send_power_on(lua_State *L, const device_record *unit, const Payload &payload)
{
    return report_sent(L, send_command(unit, CMD_POWER_ON_STATE, payload), nullptr, "onOff.powerOnBehaviour.level");
}

static rest_result put_configuration_powerOnBehaviour_level(lua_State *L, const device_record *unit, uint8_t mask)
{
    if (!okue_list_get_level_control_by_id(unit->id))
        return REST_OK;

    uint32_t percent = 0;
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &percent, "level") != REST_OK && (mask & MODE_LEVEL))
        return report_mode_needs(L, "level", "level value");
    if (percent > MAX_PERCENT)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "level", "powerOnBehaviour.level out of range (0 .. 100)");
    return send_power_on(L, unit, power_on_level(mask & MODE_LEVEL ? percent : POWER_ON_NO_VALUE));
}

// These two read the "color" object on top.
static rest_result read_preset(lua_State *L, const smarthome_defaults_record *defaults, power_on_color_payload *payload)
{
    const rest_result result = with_table(L, -1, "hsColorPreset", [&] {
        const palette_color *preset = read_color_preset(L, defaults, "no valid powerOnBehaviour.color.presetId");
        if (!preset)
            return REST_ERR_OUT_OF_RANGE;
        payload->value = preset->hue;
        payload->saturation = preset->saturation;
        return REST_OK;
    });
    return result == REST_ABSENT ? report_mode_needs(L, "hsColor", "hsColorPreset object") : result;
}

static rest_result read_temperature(lua_State *L, power_on_color_payload *payload)
{
    uint32_t kelvin;
    if (luarest_get_uint32_t_from_table(L, REQUIRED, -1, &kelvin, "colorTemperature") != REST_OK)
        return report_mode_needs(L, "colorTemperature", "colorTemperature");
    if (kelvin > UINT16_MAX)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "colorTemperature",
                                   "powerOnBehaviour.colorTemperature out of range");
    payload->mode = COLOR_MODE_TEMPERATURE;
    payload->value = uint16_t(kelvin);
    return REST_OK;
}

static rest_result put_configuration_powerOnBehaviour_color(lua_State *L, const device_record *unit, uint8_t mask)
{
    if (!okue_list_get_color_control_by_id(unit->id))
        return REST_OK;
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return report_no_palette(L, nullptr);
    if (!(mask & (MODE_HS_COLOR | MODE_COLOR_TEMPERATURE)))
        return send_power_on(L, unit,
                             power_on_color_payload{.value = POWER_ON_NO_VALUE, .saturation = POWER_ON_NO_SATURATION});

    const rest_result result = with_table(L, -1, "color", [&] {
        power_on_color_payload payload{.apply = true, .mode = COLOR_MODE_HS};
        if (mask & MODE_HS_COLOR)
            REST_TRY(read_preset(L, defaults, &payload));
        if (mask & MODE_COLOR_TEMPERATURE)
            REST_TRY(read_temperature(L, &payload));
        return send_power_on(L, unit, payload);
    });
    return result == REST_ABSENT ? report_mode_needs(L, "color", "color object") : result;
}

rest_result put_configuration_powerOnBehaviour(lua_State *L, const device_record *unit, uint32_t current_mode)
{
    if (!has_power_on_behaviour(unit))
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "powerOnBehaviour",
                                   "unit does not support powerOnBehavior");
    uint8_t mask = 0;
    REST_TRY(with_table(L, -1, "modes",
                        [&] { return put_configuration_powerOnBehaviour_modes(L, unit, current_mode, &mask); }));
    REST_TRY(put_configuration_powerOnBehaviour_level(L, unit, mask));
    return put_configuration_powerOnBehaviour_color(L, unit, mask);
}
