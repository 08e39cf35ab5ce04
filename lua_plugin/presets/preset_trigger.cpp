// A preset's trigger.
#include "core/triggers.h"
#include "presets/building_blocks.h"

static void add_state(trigger_payload *payload, trigger_type type, const threshold_event &state)
{
    const uint32_t index = payload->event_count;
    payload->events[index].type = type;
    payload->events[index].threshold = state;
    payload->conditions[index] = {.type = type, .threshold = state};
    payload->event_count = payload->condition_count = index + 1;
}

// A kind's max_entries leaves room for all of its events.
static void add_events(const preset_kind &kind, const preset_settings &settings, trigger_payload *payload)
{
    if (kind.type == PRESET_CALL_INDICATION) {
        payload->event_count = 1;
        payload->events[0] = {.type = EVENT_INCOMING_CALL,
                              .telephony = {.remote_number_filter = settings.remote_number_filter}};
        return;
    }
    if (kind.type == PRESET_WINDOW_NOTIFICATION)
        add_state(payload, EVENT_ALERT,
                  {.source_device_identifier = ALL_WINDOWS,
                   .change_direction_bitmask = CHANGE_EQUAL | CHANGE_GREATER,
                   .threshold = SOME_WINDOWS_OPEN});
    for (const uid_text &registration : settings.entries())
        add_state(payload, EVENT_GEOFENCE,
                  {.source_device_identifier = registration,
                   .change_direction_bitmask = CHANGE_EQUAL,
                   .threshold = kind.type == PRESET_COMING_HOME ? GEOFENCE_ENTERED : GEOFENCE_LEFT});
}

static const template_record *scenario_of(const uid_text &ident)
{
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if (record->owner_preset == ident && record->applies(APPLY_SUB_TEMPLATES))
            return record;
    return nullptr;
}

static bool fill_and_send(call_site site, const preset_kind &kind, const preset_settings &settings,
                          trigger_payload *payload)
{
    const template_record *scenario = scenario_of(settings.ident);
    if (!scenario)
        return PRESET_FAILS(HERE_AS("preset_lua_helper_common_set_trigger_add_or_edit_common_payload"),
                            "error getting scenario for coming/leaving trigger");

    payload->name = preset_object_name(kind, "TRIGGER");
    payload->target_template = scenario->uid.view();
    payload->logic_operator = kind.logic;
    payload->kind = TRIGGER_KIND_PRESET;
    payload->owner_preset = settings.ident;
    add_events(kind, settings, payload);
    return send_trigger(*payload) || PRESET_FAILS(site, "error sending add window notification trigger");
}

bool preset_lua_helper_common_create_trigger(const preset_kind &kind, const preset_settings &settings)
{
    const char *ident = oku_identbuilder_build_ident_for(TRIGGER_IDENT_PREFIX);
    if (!ident)
        return PRESET_FAILS(HERE_AS("preset_lua_helper_common_set_trigger_common_create_payload"),
                            "error getting new ident for coming/leaving trigger");
    trigger_payload payload{.operation = TRIGGER_CREATE, .ident = ident};
    return fill_and_send(HERE, kind, settings, &payload) &&
           (wait_for_trigger(payload) || PRESET_FAILS(HERE, "could not create preset trigger before timeout"));
}

bool preset_lua_helper_common_edit_trigger(const preset_kind &kind, const preset_settings &settings,
                                           const uid_text &ident)
{
    if (!okue_list_get_trigger_by_ident(ident.terminated()))
        return PRESET_FAILS(HERE_AS("preset_lua_helper_common_set_trigger_common_edit_payload"),
                            "error getting trigger for coming/leaving edit");
    trigger_payload payload{.operation = TRIGGER_EDIT, .ident = ident.view()};
    return fill_and_send(HERE, kind, settings, &payload);
}

bool read_geofence_trigger(call_site site, const preset_record *record, const preset_kind &kind,
                           const char *trigger_label, preset_settings *settings)
{
    const char *label = kind.family.label;
    if (record->children[SCENARIO_SLOT].empty() || record->children[TRIGGER_SLOT].empty())
        return PRESET_FAILS(site, "%s, missing geofence ident or scenario ident", label);
    const template_record *scenario = template_in_slot(record, SCENARIO_SLOT);
    if (!scenario)
        return PRESET_FAILS(site, "%s, no scenario for ident found", label);
    settings->delay = uint16_t(scenario->delay);
    const trigger_record *trigger = okue_list_get_trigger_by_ident(record->children[TRIGGER_SLOT].terminated());
    if (!trigger)
        return PRESET_FAILS(site, "%s, no %s trigger for ident found", label, trigger_label);

    bool window_seen = false;
    for (const trigger_event &event : trigger->used_events()) {
        const uid_text &source = event.threshold.source_device_identifier;
        if (event.type == EVENT_ALERT && kind.type == PRESET_WINDOW_NOTIFICATION) {
            if (window_seen)
                return PRESET_FAILS(site, "%s, multiple window triggers found", label);
            window_seen = true;
        } else if (event.type != EVENT_GEOFENCE) {
            return PRESET_FAILS(site, "%s, trigger type is wrong (index %zu)", label,
                                size_t(&event - trigger->events.data()));
        } else if (okue_list_get_geofence_registration_by_ident(source.terminated())) {
            settings->list[settings->list_count++] = source;
        }
    }
    settings->active = trigger->enabled && settings->list_count > 0;
    return true;
}
