// The kinds of preset, and the course that creating, editing, switching and deleting take in all of them.
#include "core/triggers.h"
#include "presets/building_blocks.h"
#include "protocol/payloads/preset.h"

#include <cstdio>

static constexpr std::span<const preset_action> THERMOSTAT_ALONE(HOME_ACTIONS + 1, 1);

static const preset_kind KINDS[] = {
    {PRESET_COMING_HOME, "COMING_HOME", COMING_LEAVING, HOME_ACTIONS, TRIGGER_OR, MAX_TRIGGER_EVENTS},
    {PRESET_LEAVING_HOME, "LEAVING_HOME", COMING_LEAVING, HOME_ACTIONS, TRIGGER_AND, MAX_TRIGGER_EVENTS},
    {PRESET_LEAVING_OFFICE, "LEAVING_OFFICE", COMING_LEAVING, THERMOSTAT_ALONE, TRIGGER_OR, MAX_TRIGGER_EVENTS},
    {PRESET_WINDOW_NOTIFICATION, "WINDOW", WINDOW_NOTIFICATION, WINDOW_ACTIONS, TRIGGER_AND, MAX_TRIGGER_EVENTS - 1},
    {PRESET_CALL_INDICATION, "CALL_INDICATION", CALL_INDICATION, CALL_ACTIONS, TRIGGER_OR, MAX_PRESET_LIST},
};

const preset_kind *preset_kind_of(uint32_t type)
{
    for (const preset_kind &kind : KINDS)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The name under which a family's creation or edit logs.
struct operation_name {
    operation_name(const char *operation, const preset_kind &kind)
    {
        snprintf(function, sizeof function, "preset_lua_helper_%s_%s", operation, kind.family.function_suffix);
    }
    char function[64];
};

static const char *what_is_wrong(const preset_kind &kind, const preset_settings &settings)
{
    if (kind.type == PRESET_CALL_INDICATION)
        return settings.list_count == 0 ? "no units" : settings.list[0].empty() ? "no valid unit ident" : nullptr;
    if (settings.list_count == 0)
        return "no geofences";
    if (settings.list_count > kind.max_entries)
        return "too many geofences";
    return settings.actions == 0 ? "no sub template set" : nullptr;
}

bool preset_lua_helper_get(const preset_record *record, const preset_kind &kind, preset_settings *settings)
{
    *settings = {.ident = record->ident, .name = record->name};
    settings->valid = kind.family.read(record, kind, settings);
    return settings->valid;
}

static uint32_t actions_with_template(const preset_record *record, const preset_kind &kind)
{
    uint32_t actions = 0;
    for (const preset_action &action : kind.actions)
        if (const template_record *found = template_in_slot(record, action.slot); found && found->applies(action.bit))
            actions |= action.bit;
    return actions;
}

bool preset_lua_helper_create(const preset_kind &kind, const preset_settings &settings)
{
    const operation_name name("create", kind);
    const char *objection =
        okue_list_get_preset_by_type(kind.type) ? "preset already exists" : what_is_wrong(kind, settings);
    if (objection)
        return PRESET_FAILS(HERE_AS(name.function), "%s, %s", kind.family.label, objection);

    return update_templates(HERE_AS(name.function), {}, kind, 0, settings) &&
           preset_lua_helper_common_create_scenario(kind, settings) &&
           preset_lua_helper_common_create_trigger(kind, settings) &&
           preset_lua_helper_common_create_preset(kind, settings) &&
           configure_templates(kind, settings, settings.actions);
}

bool preset_lua_helper_edit(const preset_kind &kind, const preset_settings &settings)
{
    const operation_name name("edit", kind);
    const preset_record *stored = okue_list_get_preset_by_type(kind.type);
    if (!stored || stored->ident.empty()) // without an ident it would take the user's own templates for its parts
        return PRESET_FAILS(HERE_AS(name.function), "%s, %s", kind.family.label, kind.family.missing_text);

    // A preset that cannot be read is written anew, but keeps the templates that it has.
    preset_settings before;
    if (!preset_lua_helper_get(stored, kind, &before))
        before.actions = actions_with_template(stored, kind);
    if (const char *objection = what_is_wrong(kind, settings))
        return PRESET_FAILS(HERE_AS(name.function), "%s, %s", kind.family.label, objection);

    const preset_record old = *stored; // the record may move while the edit waits
    return kind.family.edit(old, kind, before, settings);
}

bool preset_lua_helper_set_active(const uid_text &ident, bool active)
{
    const preset_record *record = okue_list_get_preset_by_ident(ident.terminated());
    if (!record)
        return PRESET_FAILS(HERE, "preset for removing not found");
    if (!preset_kind_of(record->type))
        return PRESET_FAILS(HERE, "unknown preset type for enable/disable");
    const trigger_record *trigger = okue_list_get_trigger_by_ident(record->children[TRIGGER_SLOT].terminated());
    if (!trigger)
        return PRESET_FAILS(HERE, "can't find preset trigger for enable/disable");
    return send_trigger(enabling_payload(trigger->ident, active)) ||
           PRESET_FAILS(HERE, "error sending preset trigger enable/disable");
}

bool preset_lua_helper_delete_preset(const uid_text &ident)
{
    errno = ENOENT;
    if (!okue_list_get_preset_by_ident(ident.terminated()))
        return PRESET_FAILS(HERE, "preset for removing not found");
    if (!send_command(NO_DEVICE, CMD_PRESET,
                      preset_payload{.operation = PRESET_DELETE, .image = {.ident = ident.view()}}))
        return PRESET_FAILS(HERE, "error sending remove preset");

    // Everything else has no owner, and must not be taken for a part of a preset without an ident.
    if (ident.empty())
        return true;
    for (const trigger_record *trigger : walk(okue_list_get_next_trigger))
        if (trigger->owner_preset == ident && !send_trigger_delete(trigger))
            return PRESET_FAILS(HERE, "error sending remove trigger preset");
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if (record->owner_preset == ident && !send_template_delete(record->id))
            return PRESET_FAILS(HERE, "error sending remove preset template");
    return true;
}

int preset_lua_helper_common_is_preset_synced(const uid_text children[6], const preset_record *record)
{
    const preset_kind *kind = children && record && !record->ident.empty() ? preset_kind_of(record->type) : nullptr;
    if (!kind)
        return 0;
    const size_t slots =
        &kind->family == &COMING_LEAVING ? record->children.size() : TRIGGER_SLOT + 1 + kind->actions.size();
    return std::equal(children, children + slots, record->children.begin());
}
