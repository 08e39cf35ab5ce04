// Commands for dimmable and colour lamps.
#include "okulua/lamps.h"

#include "core/devices.h"
#include "okulua/command.h"
#include "protocol/payloads/lamp.h"
#include "protocol/payloads/sun_simulation.h"

uint8_t okulua_full_color_supported(const color_control_record *unit)
{
    const device_record *group = okue_list_get_group_by_id(unit->id) ? okue_list_get_device_by_id(unit->id) : nullptr;
    if (!group)
        return unit->full_color;
    for (auto *member = next_group_member(group, nullptr); member; member = next_group_member(group, member))
        if (const auto *lamp = okue_list_get_color_control_by_id(member->id);
            lamp && lamp->full_color && okulua_device_is_real(member))
            return true;
    return false;
}

int help_get_full_color_supported(const color_control_record *unit)
{
    return unit ? okulua_full_color_supported(unit) : 0;
}

// Sends to the device of argument 1, which the caller reads before the others. `function` is the name in the
// invalid-device error.
template <class Payload>
static int send_to_lamp(lua_State *L, uint32_t id, const char *function, command_code code, const Payload &payload)
{
    require_initialised(L);
    require_record(L, okue_list_get_device_by_id, id, function);
    require_sent(L, send_command(id, code, payload));
    return 0;
}

static int set_level(lua_State *L, const char *function, level_mode mode)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t value = check_integer(L, 2);
    if (mode != LEVEL_ABSOLUTE && value > MAX_PERCENT)
        raise_error(L, "LevelPercentage %d", int(value));
    return send_to_lamp(L, id, function, CMD_LEVEL, level_payload{.value = uint8_t(value), .mode = mode});
}

int pSetLevel(lua_State *L) { return set_level(L, "SetLevel", LEVEL_ABSOLUTE); }
int pSetLevelPercentage(lua_State *L) { return set_level(L, "SetLevel", LEVEL_PERCENT); }
int pIncreaseLevelPercentage(lua_State *L) { return set_level(L, "IncreaseLevelPercentage", LEVEL_RAISE); }
int pDecreaseLevelPercentage(lua_State *L) { return set_level(L, "DecreaseLevelPercentage", LEVEL_LOWER); }

static uint8_t optional_hs_mode(lua_State *L, int index)
{
    const uint8_t mode = lua_isnumber(L, index) ? check_integer(L, index) : 0;
    return mode >= HS_MODE_FIRST && mode <= HS_MODE_LAST ? mode : uint8_t(HS_MODE_DEFAULT);
}

int pSetColor(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint16_t hue = check_integer(L, 2);
    const uint8_t saturation = check_integer(L, 3);
    const uint16_t duration = check_integer(L, 4);
    const color_payload payload{.mode = COLOR_MODE_HS,
                                .value = hue,
                                .saturation = saturation,
                                .hs_mode = optional_hs_mode(L, 5),
                                .free_color = optional_flag(L, 6),
                                .duration = duration};
    return send_to_lamp(L, id, "SetColor", CMD_COLOR, payload);
}

int pSetColorTemperature(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint16_t kelvin = check_integer(L, 2);
    const uint16_t duration = check_integer(L, 3);
    const color_payload payload{.mode = COLOR_MODE_TEMPERATURE, .value = kelvin, .duration = duration};
    return send_to_lamp(L, id, "SetColor", CMD_COLOR, payload);
}

int pSetLevelPercentagePowerOn(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t percent = check_integer(L, 2);
    if (percent > MAX_PERCENT && percent != POWER_ON_NO_VALUE)
        raise_error(L, "Level %d", int(percent));
    return send_to_lamp(L, id, __func__, CMD_POWER_ON_STATE, power_on_level(percent));
}

int pSetColorPowerOn(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int32_t hue = check_integer(L, 2);
    const int32_t saturation = check_integer(L, 3);
    const power_on_color_payload payload{.apply = hue != POWER_ON_NO_VALUE && saturation != POWER_ON_NO_VALUE,
                                         .mode = COLOR_MODE_HS,
                                         .value = uint16_t(hue),
                                         .saturation = uint8_t(saturation),
                                         .free_color = optional_flag(L, 4)};
    return send_to_lamp(L, id, __func__, CMD_POWER_ON_STATE, payload);
}

int pSetColorTemperaturePowerOn(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int32_t kelvin = check_integer(L, 2);
    const power_on_color_payload payload{
        .apply = kelvin != POWER_ON_NO_VALUE, .mode = COLOR_MODE_TEMPERATURE, .value = uint16_t(kelvin)};
    return send_to_lamp(L, id, __func__, CMD_POWER_ON_STATE, payload);
}

constexpr uint32_t SIMULATION_SPECIAL = 128; // handed on; its meaning is up to the service

int pSetLightSunSimulation(lua_State *L)
{
    const device_arg lamp = read_device_arg(L, 1);
    const uint32_t direction = check_integer(L, 2);
    const uint32_t action = check_integer(L, 3);
    if (direction > SIMULATE_SUNRISE)
        raise_error(L, "invalid direction %d", int(direction));
    if (action > SIMULATION_ONCE && action != SIMULATION_SPECIAL)
        raise_error(L, "invalid action %d", int(action));
    require_initialised(L);

    // The lamp is not looked up.
    require_sent(L, send_short_command(require_device_id(L, lamp), CMD_SUN_SIMULATION,
                                       sun_simulation_payload{direction, action}));
    return 0;
}
