// The REST resource of geofence registrations: each links one phone app to one zone.
#include "okulua_rest/geofence/geofence.h"
#include "protocol/payloads/geofence.h"

static constexpr geofence_kind REGISTRATIONS{
    .name = "registration",
    .ident_prefix = "reg",
    .exists = [](const char *ident) { return okue_list_get_geofence_registration_by_ident(ident) != nullptr; },
};

static constexpr named<uint32_t> STATES[] = {
    {"left", GEOFENCE_LEFT}, {"entered", GEOFENCE_ENTERED}, {"unknown", GEOFENCE_UNKNOWN}};

static void get_base_geofenceRegistration(lua_State *L, const geofence_registration_record *registration)
{
    set_text(L, "UID", registration->ident);
    set_text(L, "geofenceZoneUid", registration->zone);
    set_text(L, "appRegistrationId", registration->app_registration_id);
    set_bool(L, "registrationEnabled", registration->enabled);
    set_text(L, "geofenceState", text_of(STATES, registration->state));
    set_integer(L, "lastEnterTime", int32_t(registration->last_enter_time));
    set_integer(L, "lastLeaveTime", int32_t(registration->last_leave_time));
}

rest_result pGet_geofenceRegistration(lua_State *L)
{
    return respond_with_geofence_object(L, HERE, REGISTRATIONS, okue_list_get_geofence_registration_by_ident,
                                        get_base_geofenceRegistration);
}

rest_result pGet_geofenceRegistrations(lua_State *L)
{
    return respond_with_geofence_list(L, HERE, okue_list_get_next_geofence_registration, get_base_geofenceRegistration);
}

static rest_result set_geofenceZoneUid_from_payload(lua_State *L, geofence_registration_payload *payload, presence need)
{
    char zone[sizeof payload->zone];
    const rest_result found = luarest_get_string_from_table(L, need, REQUEST, zone, "geofenceZoneUid");
    if (found != REST_OK)
        return found;
    if (!okue_list_get_geofence_zone_by_ident(zone))
        return luarest_appendError(
            L, REST_ERR_INVALID_CONFIG, "geofenceZoneUid",
            "zone for provided geofenceZoneUid ('%s') can't be found, please create a geofence zone first", zone);
    payload->zone = zone;
    return REST_OK;
}

static rest_result set_appRegistrationId_from_payload(lua_State *L, geofence_registration_payload *payload,
                                                      presence need)
{
    char id[sizeof payload->app_registration_id];
    const rest_result found = luarest_get_string_from_table(L, need, REQUEST, id, "appRegistrationId");
    if (found == REST_OK)
        payload->app_registration_id = id;
    return found;
}

static rest_result get_registrationEnabled_from_payload(lua_State *L, uint8_t *enabled, presence need)
{
    bool given;
    const rest_result found = luarest_get_bool_from_table(L, need, REQUEST, &given, "registrationEnabled");
    if (found == REST_OK)
        *enabled = given;
    return found;
}

static rest_result read_registration(lua_State *L, geofence_registration_payload *payload, presence need)
{
    REST_TRY(set_geofenceZoneUid_from_payload(L, payload, need));
    REST_TRY(set_appRegistrationId_from_payload(L, payload, need));
    return get_registrationEnabled_from_payload(L, &payload->enabled, need);
}

// The state is judged by the registration as this request leaves it.
static rest_result read_state(lua_State *L, const geofence_registration_payload &edited, be<uint32_t> *state)
{
    static constexpr char KEY[] = "geofenceState";
    char given[32];
    if (luarest_get_string_from_table(L, OPTIONAL, REQUEST, given, KEY) != REST_OK)
        return REST_ABSENT;
    if (!edited.enabled)
        return luarest_appendError(L, REST_ERR_DISABLED, KEY,
                                   "registration '%s' is disabled, not allowed to change zone state",
                                   edited.ident.terminated());
    if (!okue_list_get_geofence_zone_by_ident(edited.zone.terminated()))
        return luarest_appendError(
            L, REST_ERR_INVALID_CONFIG, KEY,
            "can't set geofenceState, zone for linked geofenceZoneUid ('%s') seems to have been deleted",
            edited.zone.terminated());

    const auto value = value_of(STATES, given);
    if (!value)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY, "'%s' is not a valid geofence state", given);
    *state = *value;
    return REST_OK;
}

static rest_result read_time(lua_State *L, const char *key, be<uint64_t> *time)
{
    uint32_t given;
    const rest_result found = luarest_get_word_from_table(L, OPTIONAL, REQUEST, &given, key);
    if (found == REST_OK)
        *time = given;
    return found;
}

// Compared with the record's whole fields, bytes after a text's end included: an edit that rewrites them is a change.
static bool edit_changes(const geofence_registration_payload &edited, const geofence_registration_record &record)
{
    return edited.zone.whole() != record.zone.whole() ||
           edited.app_registration_id.whole() != record.app_registration_id.whole() || edited.enabled != record.enabled;
}

template <class Payload> static rest_result send_registration(lua_State *L, const Payload &payload, const char *what)
{
    return report_sent(L, send_short_command(NO_DEVICE, CMD_GEOFENCE_REGISTRATION, payload), nullptr, what);
}

rest_result pPut_geofenceRegistration(lua_State *L)
{
    const char *ident = addressed_ident(L, REGISTRATIONS, GEOFENCE_PUT);
    if (!ident)
        return REST_ERR_NOT_FOUND;

    const geofence_registration_record *record = okue_list_get_geofence_registration_by_ident(ident);
    geofence_registration_payload edited{.operation = GEOFENCE_EDIT,
                                         .ident = ident,
                                         .zone = record->zone.view(),
                                         .app_registration_id = record->app_registration_id.view(),
                                         .enabled = record->enabled};
    const geofence_state_payload stored_state{.ident = ident,
                                              .state = record->state,
                                              .last_enter_time = record->last_enter_time,
                                              .last_leave_time = record->last_leave_time};
    geofence_state_payload state = stored_state;
    REST_TRY(read_registration(L, &edited, OPTIONAL));
    REST_TRY(read_state(L, edited, &state.state));
    REST_TRY(read_time(L, "lastEnterTime", &state.last_enter_time));
    REST_TRY(read_time(L, "lastLeaveTime", &state.last_leave_time));

    if (edit_changes(edited, *record))
        REST_TRY(send_registration(L, edited, "put geofence registration edit"));
    return state == stored_state ? REST_OK : send_registration(L, state, "put geofence registration set state");
}

rest_result pPost_geofenceRegistration(lua_State *L)
{
    REST_TRY(check_geofence_available(L));
    geofence_registration_payload payload{.operation = GEOFENCE_CREATE};
    REST_TRY(read_registration(L, &payload, REQUIRED));
    REST_TRY(build_unique_ident(L, REGISTRATIONS, &payload.ident));
    REST_TRY(send_registration(L, payload, "post geofence registration"));
    return respond_when_created(L, REGISTRATIONS, payload.ident);
}

rest_result pDelete_geofenceRegistration(lua_State *L)
{
    const char *ident = addressed_ident(L, REGISTRATIONS, GEOFENCE_REMOVE);
    if (!ident)
        return REST_ERR_NOT_FOUND;
    return send_registration(L, registration_deletion(ident), "delete geofence registration");
}
