// The handlers of the trigger resource.
#include "okulua_rest/triggers/triggers.h"

// A preset's trigger can be seen, switched and deleted here, but only its preset configures it.
static const trigger_record *configurable_trigger(const char *ident)
{
    const trigger_record *trigger = okue_list_get_trigger_by_ident(ident);
    return trigger && !zel_home_is_preset_trigger(trigger) ? trigger : nullptr;
}

static trigger_payload set_payload_from_trigger_config(const trigger_record *trigger)
{
    trigger_payload payload{.operation = TRIGGER_EDIT,
                            .ident = trigger->ident.view(),
                            .name = trigger->name.view(),
                            .event_count = trigger->used_events().size(),
                            .target_template = trigger->target_template.view(),
                            .cooldown = trigger->cooldown,
                            .hysteresis = trigger->hysteresis,
                            .logic_operator = trigger->logic_operator};
    std::copy_n(trigger->events.begin(), payload.event_count.get(), payload.events.begin());
    payload.condition_count = std::min<uint32_t>(trigger->condition_count, MAX_TRIGGER_EVENTS);
    for (size_t i = 0; i < payload.condition_count; i++)
        payload.conditions[i] = {.type = trigger->conditions[i].type, .threshold = trigger->conditions[i].threshold};
    return payload;
}

static rest_result put_post_base_trigger_enabled(lua_State *L, const uid_text &ident, presence need)
{
    bool enabled;
    const rest_result found = luarest_get_bool_from_table(L, need, REQUEST, &enabled, "enabled");
    if (found == REST_OK && !send_trigger(enabling_payload(ident, enabled)))
        return luarest_appendError(L, REST_ERR_INTERNAL, "trigger", "send payload error");
    return found;
}

static rest_result send_configuration(lua_State *L, const trigger_payload &payload)
{
    return send_trigger(payload) ? REST_OK
                                 : luarest_appendError(L, REST_ERR_INTERNAL, "trigger", "send put payload error");
}

rest_result pGet_overviewTriggers(lua_State *L)
{
    return respond_with_short_list(L, HERE, okue_list_get_next_trigger, get_base_trigger);
}

rest_result pGet_overviewTrigger(lua_State *L)
{
    const trigger_record *trigger = addressed_record(L, okue_list_get_trigger_by_ident, "no valid trigger");
    if (!trigger)
        return REST_ERR_NOT_FOUND;
    begin_object(L, HERE);
    REST_BUILD(L, get_base_trigger(L, trigger));
    return respond_with_object(L);
}

rest_result pGet_configurationTrigger(lua_State *L)
{
    const trigger_record *trigger = addressed_record(L, configurable_trigger, "no valid trigger");
    if (!trigger)
        return REST_ERR_NOT_FOUND;
    begin_object(L, HERE);
    REST_BUILD(L, get_base_trigger(L, trigger));
    REST_BUILD(L, get_configuration_trigger(L, trigger));
    return respond_with_object(L);
}

rest_result pGet_configurationTriggerCapabilities(lua_State *L)
{
    begin_object(L, HERE);
    REST_BUILD(L, get_configuration_triggerCapabilities(L));
    return respond_with_object(L);
}

rest_result pPut_overviewTrigger(lua_State *L)
{
    const trigger_record *trigger = addressed_record(L, okue_list_get_trigger_by_ident, "no valid trigger");
    return trigger ? put_post_base_trigger_enabled(L, trigger->ident, REQUIRED) : REST_ERR_NOT_FOUND;
}

rest_result pPut_configurationTrigger(lua_State *L)
{
    const trigger_record *trigger = addressed_record(L, configurable_trigger, "no valid trigger");
    if (!trigger)
        return REST_ERR_NOT_FOUND;

    trigger_payload payload = set_payload_from_trigger_config(trigger);
    REST_TRY(put_post_configuration_trigger(L, &payload));
    REST_TRY(send_configuration(L, payload));
    put_post_base_trigger_enabled(L, payload.ident, OPTIONAL);
    if (!wait_for_trigger(payload))
        rest_log_error(HERE, "no refreshed trigger found in time\n");
    return REST_OK;
}

rest_result pPost_configurationTrigger(lua_State *L)
{
    trigger_payload payload{.operation = TRIGGER_CREATE};
    REST_TRY(put_post_configuration_trigger(L, &payload));
    const char *ident = oku_identbuilder_build_ident_for(TRIGGER_IDENT_PREFIX);
    if (!ident)
        return luarest_appendError(L, REST_ERR_INTERNAL_STATE, nullptr,
                                   "could not create unique trigger UID - ident builder fail");
    payload.ident = ident;

    REST_TRY(send_configuration(L, payload));
    if (!wait_for_trigger(payload))
        return luarest_appendError(
            L, REST_ERR_INTERNAL_STATE, "trigger",
            "internal timeout, trigger creation could not be finished in time and may be incomplete");
    // The mutex has been held since the wait saw the trigger, so it is still there.
    put_post_base_trigger_enabled(L, payload.ident, REQUIRED);
    return respond_with_text(L, "UID", payload.ident);
}

rest_result pDelete_configurationTrigger(lua_State *L)
{
    const trigger_record *trigger =
        addressed_record(L, okue_list_get_trigger_by_ident, "no valid trigger found for given UID");
    if (!trigger)
        return REST_ERR_NOT_FOUND;
    if (!send_trigger_delete(trigger))
        return luarest_appendError(L, REST_ERR_INTERNAL, "trigger", "send delete payload error");
    return REST_OK;
}
