// A preset's templates and its scenario.
#include "core/template_ids.h"
#include "presets/building_blocks.h"

#include <cstdio>

constexpr uint8_t PRESET_TEMPLATE_FLAGS = TEMPLATE_AUTO_CREATED | TEMPLATE_OF_PRESET;
constexpr uint32_t ANY_PRESET_ACTION = APPLY_RELAY_MANUAL | APPLY_THERMOSTAT_TEMPERATURE | APPLY_MAIN_WIFI |
                                       APPLY_TAM_CONTROL | APPLY_CUSTOM_NOTIFICATION | APPLY_DIAL_HELPER;

name_text preset_object_name(const preset_kind &kind, const char *suffix)
{
    char name[sizeof(name_text)];
    snprintf(name, sizeof name, "PAT_%s_%s", kind.word, suffix);
    return name;
}

static template_data new_template(const preset_kind &kind, const char *suffix, apply_action action,
                                  const uid_text &ident)
{
    return {.name = preset_object_name(kind, suffix),
            .id = get_free_template_id(),
            .apply_mask = action,
            .flags = PRESET_TEMPLATE_FLAGS,
            .owner_preset = ident};
}

bool preset_lua_helper_common_create_template(const preset_kind &kind, const preset_action &action,
                                              const uid_text &ident)
{
    template_data data = new_template(kind, action.name_suffix, action.bit, ident);
    if (data.id == 0)
        return PRESET_FAILS(HERE, "no valid free id for template found");
    if (action.placeholder)
        data.add_member(action.placeholder);
    if (!send_template_create(data))
        return PRESET_FAILS(HERE, "error sending create template");
    return wait_for_template(data.id) > 0 || PRESET_FAILS(HERE, "could not create preset template before timeout");
}

bool preset_lua_helper_common_delete_template(const template_record *record)
{
    if (!send_template_delete(record->id))
        return PRESET_FAILS(HERE, "could not delete preset template with id %d", record->id.get());
    pause_unlocked(USUAL_PATIENCE.pause_ms);
    return true;
}

// Makes the preset's templates the scenario's members, and shows `skip` those of no known kind.
template <class Skip>
static void collect_members(const preset_kind &kind, const preset_settings &settings, template_data *scenario,
                            Skip skip)
{
    const size_t limit = kind.type == PRESET_WINDOW_NOTIFICATION ? std::size(WINDOW_ACTIONS) : std::size(HOME_ACTIONS);
    scenario->members.delay = settings.delay;
    for (const template_record *record : walk(okue_list_get_next_specificTemplate)) {
        if (record->owner_preset != settings.ident || scenario->members.count == limit)
            continue;
        if (record->applies(ANY_PRESET_ACTION))
            scenario->add_member(record->uid);
        else
            skip(record);
    }
}

bool preset_lua_helper_common_create_scenario(const preset_kind &kind, const preset_settings &settings)
{
    const call_site site = HERE;
    template_data data = new_template(kind, "SCENE", APPLY_SUB_TEMPLATES, settings.ident);
    if (data.id == 0)
        return PRESET_FAILS(HERE, "no valid free id for coming template found");
    collect_members(kind, settings, &data, [&](const template_record *) {
        preset_log_warning(site, "unknown template child for preset scenario");
    });
    if (!send_template_create(data))
        return PRESET_FAILS(HERE, "error sending create coming/leaving template");
    return wait_for_template(data.id) > 0 || PRESET_FAILS(HERE, "could not create preset scenario before timeout");
}

bool preset_lua_helper_common_edit_scenario(const preset_kind &kind, const preset_settings &settings,
                                            const uid_text &uid)
{
    const call_site site = HERE;
    const template_record *scenario = okue_list_get_specificTemplate_by_ain(uid.terminated());
    if (!scenario) {
        preset_log_warning(HERE, "can't find scenario to edit");
        return false;
    }
    template_data data{
        .id = scenario->id, .uid = uid.view(), .apply_mask = APPLY_SUB_TEMPLATES, .flags = PRESET_TEMPLATE_FLAGS};
    collect_members(kind, settings, &data, [&](const template_record *other) {
        if (!other->applies(APPLY_SUB_TEMPLATES))
            preset_log_warning(site, "unknown template child for preset scenario (applyMask 0x%llX)",
                               static_cast<unsigned long long>(other->apply_mask));
    });
    return send_template_edit(data) || PRESET_FAILS(HERE, "error sending create coming/leaving template");
}

bool update_templates(call_site site, const preset_record &old, const preset_kind &kind, uint32_t actions_before,
                      const preset_settings &after)
{
    for (const preset_action &action : kind.actions) {
        if ((after.actions & ~actions_before & action.bit) &&
            !preset_lua_helper_common_create_template(kind, action, after.ident))
            return false;
        if (!(actions_before & ~after.actions & action.bit))
            continue;
        const template_record *unwanted = template_in_slot(&old, action.slot);
        if (!unwanted)
            return PRESET_FAILS(site, "error sending remove preset %s template", action.label);
        if (!preset_lua_helper_common_delete_template(unwanted))
            return false;
    }
    return true;
}

bool configure_templates(const preset_kind &kind, const preset_settings &settings, uint32_t actions)
{
    const preset_record *record = okue_list_get_preset_by_type(kind.type);
    return record && std::all_of(kind.actions.begin(), kind.actions.end(), [&](const preset_action &action) {
               return !(actions & action.bit) ||
                      action.configure(template_in_slot(record, action.slot), kind, settings);
           });
}
