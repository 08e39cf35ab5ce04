#include "okulua_rest/geofence/geofence.h"

constexpr int IDENT_TRIES = 6;
constexpr patience GEOFENCE_PATIENCE{.rounds = 200, .pause_ms = 10};

rest_result check_geofence_available(lua_State *L, const char *field) { return require_master(L, field, "geofence"); }

static rest_result report_not_found(lua_State *L, const geofence_kind &kind, geofence_verb verb, const char *uid)
{
    if (verb == GEOFENCE_PUT)
        return luarest_appendError(L, REST_ERR_NOT_FOUND, "UID", "no valid geofence %s found for UID", kind.name);
    const char *quote = verb == GEOFENCE_GET ? "'" : "";
    return luarest_appendError(L, REST_ERR_NOT_FOUND, "UID", "no valid geofence %s found for given UID (%s%s%s)",
                               kind.name, quote, uid, quote);
}

const char *addressed_ident(lua_State *L, const geofence_kind &kind, geofence_verb verb)
{
    if (check_geofence_available(L) != REST_OK)
        return nullptr;
    const char *uid = luarest_getUID(L);
    if (!uid)
        luarest_appendError(L, REST_ERR_NO_UID, "UID", "no UID found");
    else if (!kind.exists(uid))
        report_not_found(L, kind, verb, uid);
    else
        return uid;
    return nullptr;
}

rest_result build_unique_ident(lua_State *L, const geofence_kind &kind, uid_text *ident)
{
    for (int tries = 0; tries < IDENT_TRIES; tries++) {
        const char *built = oku_identbuilder_build_ident_for(kind.ident_prefix);
        if (!built)
            return luarest_appendError(L, REST_ERR_INTERNAL_STATE, nullptr,
                                       "could not create unique geofence %s UID - ident builder fail", kind.name);
        *ident = built;
        if (!kind.exists(ident->terminated()))
            return REST_OK;
    }
    return luarest_appendError(L, REST_ERR_NO_UNIQUE_UID, nullptr, "could not create unique geofence %s UID",
                               kind.name);
}

rest_result respond_when_created(lua_State *L, const geofence_kind &kind, const uid_text &ident)
{
    if (!wait_for_service(GEOFENCE_PATIENCE, [&] { return kind.exists(ident.terminated()); }))
        return luarest_appendError(
            L, REST_ERR_INVALID_CONFIG, nullptr,
            "internal timeout, geofence %s creation could not be finished in time and may be incomplete", kind.name);
    return respond_with_text(L, "UID", ident);
}
