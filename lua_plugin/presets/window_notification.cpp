// The warning that a window is open while everybody has left.
#include "presets/building_blocks.h"

static bool preset_lua_helper_window_notification_configure_template_notification(const template_record *target,
                                                                                  const preset_kind &kind,
                                                                                  const preset_settings &settings)
{
    const notification_payload payload{
        .subject = settings.subject.view(), .message = settings.message, .channels = NOTIFY_BY_APP};
    return send_action(HERE, kind, "notification", target, CMD_CUSTOM_NOTIFICATION, payload);
}

static bool preset_lua_helper_window_notification_configure_template_telephone(const template_record *target,
                                                                               const preset_kind &kind,
                                                                               const preset_settings &settings)
{
    return send_action(HERE, kind, "telephone", target, CMD_DIAL_HELPER,
                       dial_payload{settings.phone_number.view(), settings.subject});
}

const preset_action WINDOW_ACTIONS[] = {
    {APPLY_CUSTOM_NOTIFICATION, 2, "NOTIFICATION", nullptr, "notification",
     preset_lua_helper_window_notification_configure_template_notification},
    {APPLY_DIAL_HELPER, 3, "TELEPHONE", nullptr, "telephone",
     preset_lua_helper_window_notification_configure_template_telephone},
};

static bool home_has_contact()
{
    for (const etsi_unit_record *unit : walk(okue_list_get_next_etsiUnit))
        if (unit->is_contact())
            return true;
    return false;
}

// Each takes the texts of a template of its kind, and gives what is wrong with it, or null.
static const char *read_notification(const template_record *found, preset_settings *settings)
{
    const notification_payload *stored = okue_specificTemplate_get_custom_notification(found);
    if (!stored)
        return "config";
    settings->subject = stored->subject.view();
    settings->message = stored->message.view();
    return stored->channels & NOTIFY_BY_APP ? nullptr : "bitmask config";
}

static const char *read_telephone(const template_record *found, preset_settings *settings)
{
    const dial_payload *stored = okue_specificTemplate_getDial_helper_target(found);
    if (!stored)
        return "config";
    settings->subject = stored->message.view();
    settings->phone_number = stored->destination.view();
    return nullptr;
}

static bool preset_lua_helper_lua_get_window_notification(const preset_record *record, const preset_kind &kind,
                                                          preset_settings *settings)
{
    if (!read_geofence_trigger(HERE, record, kind, "geofence_window", settings))
        return false;
    settings->active = settings->active && home_has_contact();

    for (const preset_action &action : WINDOW_ACTIONS) {
        const template_record *found = template_in_slot(record, action.slot);
        if (!found)
            continue;
        const auto read = action.bit == APPLY_CUSTOM_NOTIFICATION ? read_notification : read_telephone;
        if (const char *wrong = found->applies(action.bit) ? read(found, settings) : "apply_mask")
            return PRESET_FAILS(HERE, "window notification, %s template wrong %s", action.label, wrong);
        settings->actions |= action.bit;
    }
    return true;
}

static bool preset_lua_helper_edit_window_notification(const preset_record &old, const preset_kind &kind,
                                                       const preset_settings &before, const preset_settings &after)
{
    // What an unreadable preset had is not known: its texts count as changed.
    const bool texts_changed = !before.valid || after.phone_number != before.phone_number ||
                               after.subject != before.subject || after.message != before.message;

    if (!update_templates(HERE, old, kind, before.actions, after))
        return false;
    if (after.actions != before.actions &&
        !preset_lua_helper_common_edit_scenario(kind, after, old.children[SCENARIO_SLOT]))
        return false;
    if (!after.has_same_list(before) && !preset_lua_helper_common_edit_trigger(kind, after, old.children[TRIGGER_SLOT]))
        return false;
    if (!preset_lua_helper_common_edit_preset(kind, after))
        return false;

    // Changed texts go to every chosen template. Unchanged ones still go to a template just made, which has none.
    const uint32_t new_templates = after.actions & ~before.actions;
    return configure_templates(kind, after, texts_changed ? after.actions : new_templates);
}

const preset_family WINDOW_NOTIFICATION{"window notification", "window_notification", "preset doesn't exists",
                                        preset_lua_helper_lua_get_window_notification,
                                        preset_lua_helper_edit_window_notification};
