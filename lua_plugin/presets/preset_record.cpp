// The record that names a preset's objects.
#include "presets/building_blocks.h"
#include "protocol/payloads/preset.h"

static void place_template(call_site site, const preset_kind &kind, const template_record *record, preset_record *image)
{
    const bool coming_or_leaving = &kind.family == &COMING_LEAVING;
    const std::span<const preset_action> actions = coming_or_leaving ? HOME_ACTIONS : kind.actions;
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&](const preset_action &each) { return record->applies(each.bit); });
    if (record->applies(APPLY_SUB_TEMPLATES))
        image->children[SCENARIO_SLOT] = record->uid.view();
    else if (action != actions.end())
        image->children[action->slot] = record->uid.view();
    else
        preset_log_warning(site, "unknown template type for %s preset",
                           coming_or_leaving ? "coming/leaving" : "window");
}

static bool preset_lua_helper_common_add_or_edit_preset(const preset_kind &kind, const uid_text &ident,
                                                        preset_record *image)
{
    *image = {.ident = ident, .name = preset_object_name(kind, "PRESET"), .type = kind.type};
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if (record->owner_preset == ident)
            place_template(HERE, kind, record, image);
    for (const trigger_record *trigger : walk(okue_list_get_next_trigger)) {
        if (trigger->owner_preset == ident) {
            image->children[TRIGGER_SLOT] = trigger->ident.view();
            return true;
        }
    }
    return PRESET_FAILS(HERE, "no trigger found for preset\n");
}

// An incomplete record is stored all the same, and counts as stored: without it the preset's other objects could
// never be removed, and the templates that the caller goes on to configure are named in it all the same. The fill
// has logged what is missing.
static bool store_preset(call_site site, preset_operation operation, const preset_kind &kind, const uid_text &ident)
{
    preset_payload payload{.operation = operation};
    preset_lua_helper_common_add_or_edit_preset(kind, ident, &payload.image);
    if (!send_short_command(NO_DEVICE, CMD_PRESET, payload))
        return PRESET_FAILS(site, "error sending add preset");

    // The actions go to the templates that the stored record names, so an edit too waits until it shows.
    const auto is_stored = [&] {
        return preset_lua_helper_common_is_preset_synced(payload.image.children.data(),
                                                         okue_list_get_preset_by_ident(ident.terminated()));
    };
    if (!wait_for_service(USUAL_PATIENCE, is_stored))
        return PRESET_FAILS(site, "could not create preset before timeout");
    return true;
}

bool preset_lua_helper_common_create_preset(const preset_kind &kind, const preset_settings &settings)
{
    return store_preset(HERE, PRESET_CREATE, kind, settings.ident);
}
bool preset_lua_helper_common_edit_preset(const preset_kind &kind, const preset_settings &settings)
{
    return store_preset(HERE, PRESET_EDIT, kind, settings.ident);
}
