// Coming home, leaving home and leaving the office.
#include "presets/building_blocks.h"

constexpr uint16_t ALL_ANSWERING_MACHINES = 0b11111;

static bool preset_lua_helper_coming_leaving_configure_template_onoff(const template_record *target,
                                                                      const preset_kind &kind, const preset_settings &)
{
    return send_action(HERE, kind, "onoff", target, CMD_SWITCH_ON_OFF,
                       on_off_payload{.state = kind.type == PRESET_COMING_HOME});
}

static bool preset_lua_helper_coming_leaving_configure_template_thermostat(const template_record *target,
                                                                           const preset_kind &kind,
                                                                           const preset_settings &)
{
    const uint8_t set_point = kind.type == PRESET_LEAVING_HOME ? TEMPERATURE_REDUCED : TEMPERATURE_COMFORT;
    return send_action(HERE, kind, "thermostat", target, CMD_THERMOSTAT_TEMPERATURES,
                       temperatures_payload{.set_point = set_point});
}

static bool preset_lua_helper_coming_leaving_configure_template_wifi(const template_record *target,
                                                                     const preset_kind &kind, const preset_settings &)
{
    return send_action(HERE, kind, "wifi", target, CMD_SWITCH_ON_OFF,
                       on_off_payload{.state = kind.type == PRESET_COMING_HOME});
}

static bool preset_lua_helper_coming_leaving_configure_template_tam(const template_record *target,
                                                                    const preset_kind &kind, const preset_settings &)
{
    return send_action(HERE, kind, "tam", target, CMD_TAM_CONTROL,
                       tam_payload{.machines = ALL_ANSWERING_MACHINES, .enabled = kind.type == PRESET_LEAVING_HOME});
}

const preset_action HOME_ACTIONS[] = {
    {APPLY_RELAY_MANUAL, 2, "ON_OFF", "magicdev_onoff", "onoff",
     preset_lua_helper_coming_leaving_configure_template_onoff},
    {APPLY_THERMOSTAT_TEMPERATURE, 3, "THERMOSTAT", "magicdev_thermostat", "thermostat",
     preset_lua_helper_coming_leaving_configure_template_thermostat},
    {APPLY_MAIN_WIFI, 5, "WIFI", nullptr, "wifi", preset_lua_helper_coming_leaving_configure_template_wifi},
    {APPLY_TAM_CONTROL, 4, "TAM", nullptr, "tam", preset_lua_helper_coming_leaving_configure_template_tam},
};

static bool preset_lua_helper_lua_get_coming_leaving(const preset_record *record, const preset_kind &kind,
                                                     preset_settings *settings)
{
    if (!read_geofence_trigger(HERE, record, kind, "geofence", settings))
        return false;
    for (const preset_action &action : HOME_ACTIONS) {
        const template_record *found = template_in_slot(record, action.slot);
        if (found && !found->applies(action.bit))
            return PRESET_FAILS(HERE, "coming/leaving, %s template wrong apply_mask",
                                action.bit == APPLY_RELAY_MANUAL ? "onOff" : action.label);
        if (found)
            settings->actions |= action.bit;
    }
    return true;
}

static bool preset_lua_helper_edit_coming_leaving(const preset_record &old, const preset_kind &kind,
                                                  const preset_settings &before, const preset_settings &after)
{
    const auto update_trigger = [&] {
        return after.has_same_list(before) ||
               preset_lua_helper_common_edit_trigger(kind, after, old.children[TRIGGER_SLOT]);
    };
    if (before.valid && after.delay == before.delay && after.actions == before.actions)
        return update_trigger();
    return update_templates(HERE, old, kind, before.actions, after) &&
           preset_lua_helper_common_edit_scenario(kind, after, old.children[SCENARIO_SLOT]) && update_trigger() &&
           preset_lua_helper_common_edit_preset(kind, after) &&
           configure_templates(kind, after, after.actions & ~before.actions);
}

const preset_family COMING_LEAVING{"coming/leaving", "coming_leaving", "preset doesn't exist",
                                   preset_lua_helper_lua_get_coming_leaving, preset_lua_helper_edit_coming_leaving};
