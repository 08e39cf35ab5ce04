// The objects behind a preset, for the families to build with.
#pragma once

#include "core/templates.h"
#include "presets/presets.h"

constexpr size_t SCENARIO_SLOT = 0;
constexpr size_t TRIGGER_SLOT = 1;

// Logs an error and answers false.
#define PRESET_FAILS(site, ...) (preset_log_error(site, __VA_ARGS__), false)

name_text preset_object_name(const preset_kind &kind, const char *suffix);

inline const template_record *template_in_slot(const preset_record *record, size_t slot)
{
    return okue_list_get_specificTemplate_by_ain(record->children[slot].terminated());
}

bool preset_lua_helper_common_create_template(const preset_kind &kind, const preset_action &action,
                                              const uid_text &ident);
bool preset_lua_helper_common_delete_template(const template_record *record);
bool preset_lua_helper_common_create_scenario(const preset_kind &kind, const preset_settings &settings);
bool preset_lua_helper_common_edit_scenario(const preset_kind &kind, const preset_settings &settings,
                                            const uid_text &uid);
bool preset_lua_helper_common_create_trigger(const preset_kind &kind, const preset_settings &settings);
bool preset_lua_helper_common_edit_trigger(const preset_kind &kind, const preset_settings &settings,
                                           const uid_text &ident);
bool preset_lua_helper_common_create_preset(const preset_kind &kind, const preset_settings &settings);
bool preset_lua_helper_common_edit_preset(const preset_kind &kind, const preset_settings &settings);

// Creates the templates of the actions that are newly chosen, and deletes those of the ones no longer chosen.
bool update_templates(call_site site, const preset_record &old, const preset_kind &kind, uint32_t actions_before,
                      const preset_settings &after);

// Sends their action to the templates of these actions, as the stored preset names them.
bool configure_templates(const preset_kind &kind, const preset_settings &settings, uint32_t actions);

template <class Payload>
bool send_action(call_site site, const preset_kind &kind, const char *label, const template_record *target,
                 command_code code, const Payload &payload)
{
    if (!target)
        return PRESET_FAILS(site, "error getting %s %s template", kind.family.label, label);
    return send_command(target->id, code, payload) ||
           PRESET_FAILS(site, "error sending edit %s %s template payload", kind.family.label, label);
}

// The first steps of reading a preset that reacts to geofences: takes its delay, its state and its
// registrations. `trigger_label` is for the log.
bool read_geofence_trigger(call_site site, const preset_record *record, const preset_kind &kind,
                           const char *trigger_label, preset_settings *settings);

extern const preset_family COMING_LEAVING, WINDOW_NOTIFICATION, CALL_INDICATION;
extern const preset_action HOME_ACTIONS[4], WINDOW_ACTIONS[2], CALL_ACTIONS[1];
