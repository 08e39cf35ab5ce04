// What the REST resources of geofence zones and geofence registrations share.
#pragma once

#include "okulua_rest/common/rest.h"

OKU_EXPORT const char *const zone_type_string[2];

// Geofencing exists only on the smart-home master. Here a router that does not say is no master.
rest_result check_geofence_available(lua_State *L, const char *field = "geofence");

struct geofence_kind {
    const char *name; // in error texts
    const char *ident_prefix;
    bool (*exists)(const char *ident);
};

// A handler's "not found" text shows the UID in its own way, or not at all.
enum geofence_verb { GEOFENCE_GET, GEOFENCE_PUT, GEOFENCE_REMOVE };

// The request's "UID" when this is the master and it names an object of the kind; otherwise null, with the
// error recorded.
const char *addressed_ident(lua_State *L, const geofence_kind &kind, geofence_verb verb);

rest_result build_unique_ident(lua_State *L, const geofence_kind &kind, uid_text *ident);

// Waits for the service to create the object, and answers with its UID.
rest_result respond_when_created(lua_State *L, const geofence_kind &kind, const uid_text &ident);

// The getters of one object and of all objects of a kind differ only in the lookup and the builder; `site`
// is the handler's, for the stack checks.
template <class Record>
rest_result respond_with_geofence_object(lua_State *L, call_site site, const geofence_kind &kind,
                                         const Record *(*lookup)(const char *ident),
                                         void (*build)(lua_State *L, const Record *record))
{
    const char *ident = addressed_ident(L, kind, GEOFENCE_GET);
    if (!ident)
        return REST_ERR_NOT_FOUND;
    begin_object(L, site);
    run_builder(L, site, [&] { build(L, lookup(ident)); });
    return respond_with_object(L);
}

template <class Record>
rest_result respond_with_geofence_list(lua_State *L, call_site site, const Record *(*next)(const Record *),
                                       void (*build)(lua_State *L, const Record *record))
{
    REST_TRY(check_geofence_available(L));
    return respond_with_short_list(L, site, next, build);
}
