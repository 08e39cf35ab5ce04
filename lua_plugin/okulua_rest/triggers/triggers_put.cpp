// Reading the configuration of a trigger from a request.
#include "okulua_rest/triggers/triggers.h"
#include "protocol/boxenv.h"

constexpr uint32_t MAX_SECONDS = 86400;

static presence for_creation(const trigger_payload *payload)
{
    return payload->operation == TRIGGER_CREATE ? REQUIRED : OPTIONAL;
}

static rest_result read_name(lua_State *L, trigger_payload *payload)
{
    char name[sizeof(name_text)];
    const rest_result found = luarest_get_string_from_table(L, for_creation(payload), REQUEST, name, "name");
    if (found != REST_OK || payload->name == name)
        return found;
    for (const trigger_record *other : walk(okue_list_get_next_trigger))
        if (other->name == name)
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "name", "trigger with name '%s' already exists",
                                       name);
    payload->name = name;
    return REST_OK;
}

static rest_result read_target(lua_State *L, trigger_payload *payload)
{
    char uid[sizeof(uid_text)];
    if (const rest_result found =
            luarest_get_string_from_table(L, for_creation(payload), REQUEST, uid, "targetTemplateUid");
        found != REST_OK)
        return found;
    if (!okue_list_get_specificTemplate_by_ain(uid))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "targetTemplateUid",
                                   "uid '%s' does not belong to a valid template", uid);
    payload->target_template = uid;
    return REST_OK;
}

static rest_result store_seconds(lua_State *L, const char *key, uint32_t seconds, be<uint32_t> *field)
{
    if (seconds > MAX_SECONDS)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "%s out of range (0 .. %u)", key, MAX_SECONDS);
    *field = seconds;
    return REST_OK;
}

static rest_result require_states(lua_State *L, const trigger_payload *payload, const char *key, const char *refusal)
{
    if (zel_home_is_trigger_payload_purely_state_dependent(&payload->ident))
        return REST_OK;
    return luarest_appendError(L, REST_ERR_CONFLICT, key,
                               "%s, as at least one of the configured trigger-types is not state dependent", refusal);
}

static rest_result read_event_list(lua_State *L, trigger_payload *payload)
{
    const size_t count = length_with_holes(L);
    if (count == 0)
        return luarest_appendError(L, REST_ERR_TOO_FEW, "triggers", "triggers list is empty, provide at least 1 item");
    if (count > MAX_TRIGGER_EVENTS)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "triggers",
                                   "triggers list is only allowed to have up to %zu items", MAX_TRIGGER_EVENTS);

    payload->event_count = count;
    payload->events = {};
    for (size_t i = 0; i < count; i++) {
        const rest_result result =
            with_element(L, -1, i + 1, [&] { return put_trigger_event(L, &payload->events[i]); });
        if (result == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "triggers[]",
                                       "triggers.item at index '%zu' not valid", i);
        REST_TRY(result);
    }
    return REST_OK;
}

static rest_result read_events(lua_State *L, trigger_payload *payload)
{
    lua_getfield(L, REQUEST, "triggers");
    const bool may_stay = lua_isnil(L, -1) && for_creation(payload) == OPTIONAL;
    const rest_result result = with_pushed_table(L, [&] { return read_event_list(L, payload); });
    if (result == REST_ABSENT && !may_stay)
        return luarest_appendError(L, REST_ERR_MISSING, "triggers", "triggers is not a valid list");
    return result;
}

static rest_result read_logic(lua_State *L, trigger_payload *payload)
{
    char keyword[5];
    const presence need = payload->event_count > 1 ? for_creation(payload) : OPTIONAL;
    if (const rest_result found = luarest_get_string_from_table(L, need, REQUEST, keyword, "logicOperator");
        found != REST_OK)
        return found;
    const auto logic = value_of_prefix(LOGIC_OPERATORS, keyword);
    if (!logic)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "logicOperator", "'%s' is not a valid logicOperator",
                                   keyword);
    payload->logic_operator = *logic;
    return *logic == TRIGGER_AND ? require_states(L, payload, "logicOperator", "can't be set to 'and'") : REST_OK;
}

rest_result put_post_configuration_trigger(lua_State *L, trigger_payload *payload)
{
    uint32_t seconds;
    uuid_create(payload->refresh_uuid.data());
    REST_TRY(read_name(L, payload));
    REST_TRY(read_target(L, payload));
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, REQUEST, &seconds, "cooldownTime") == REST_OK)
        REST_TRY(store_seconds(L, "cooldownTime", seconds, &payload->cooldown));
    REST_TRY(read_events(L, payload));
    REST_TRY(read_logic(L, payload));
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, REQUEST, &seconds, "hysteresisTime") == REST_OK) {
        REST_TRY(require_states(L, payload, "hysteresisTime", "can't be set"));
        REST_TRY(store_seconds(L, "hysteresisTime", seconds, &payload->hysteresis));
    }
    zel_home_trigger_mirror_events_into_condition(&payload->ident);
    return REST_OK;
}
