// Reading and removing geofence zones and registrations. Only the REST interface creates and edits them.
#include "protocol/payloads/geofence.h"
#include "okulua/command.h"

static void lua_push_geofence_zone_table(lua_State *L, const geofence_zone_record *zone)
{
    lua_newtable(L);
    set_text(L, "uid", zone->ident);
    set_text(L, "name", zone->name);
    set_integer(L, "radius", zone->radius);
    set_number(L, "latitude", float(zone->latitude));
    set_number(L, "longitude", float(zone->longitude));
    set_integer(L, "type", zone->type);
}

static void lua_push_geofence_registration_table(lua_State *L, const geofence_registration_record *registration)
{
    lua_newtable(L);
    set_text(L, "uid", registration->ident);
    set_text(L, "geofenceZoneUid", registration->zone);
    set_text(L, "appRegistrationId", registration->app_registration_id);
    set_bool(L, "registrationState", registration->enabled);
    set_integer(L, "geofenceState", registration->state);
    set_integer(L, "lastEnterTime", int32_t(registration->last_enter_time));
    set_integer(L, "lastLeaveTime", int32_t(registration->last_leave_time));
}

template <class Record>
static int answer_one(lua_State *L, const Record *(*by_ident)(const char *), void (*push)(lua_State *, const Record *))
{
    const Record *record = by_ident(luaL_checkstring(L, 1));
    if (record)
        push(L, record);
    return record ? 1 : 0;
}

template <class Record>
static int answer_all(lua_State *L, const Record *(*next)(const Record *), void (*push)(lua_State *, const Record *))
{
    if (!client_initialised())
        return 0;
    lua_newtable(L);
    for (const Record *record : walk(next)) {
        push(L, record);
        append_value(L);
    }
    return 1;
}

template <class Record, class Payload>
static int remove_one(lua_State *L, const Record *(*by_ident)(const char *), command_code code,
                      Payload (*deletion)(std::string_view))
{
    require_argument_count(L, 1, "Expected exactly one argument, but received %d");
    const char *ident = luaL_checkstring(L, 1);
    if (client_initialised() && by_ident(ident))
        require_sent(L, send_short_command(NO_DEVICE, code, deletion(ident)));
    return 0;
}

int pGetGeofenceZone(lua_State *L)
{
    return answer_one(L, okue_list_get_geofence_zone_by_ident, lua_push_geofence_zone_table);
}

int pGetGeofenceZoneList(lua_State *L)
{
    return answer_all(L, okue_list_get_next_geofence_zone, lua_push_geofence_zone_table);
}

int pRemoveGeofenceZone(lua_State *L)
{
    return remove_one(L, okue_list_get_geofence_zone_by_ident, CMD_GEOFENCE_ZONE, zone_deletion);
}

int pGetGeofenceRegistration(lua_State *L)
{
    return answer_one(L, okue_list_get_geofence_registration_by_ident, lua_push_geofence_registration_table);
}

int pGetGeofenceRegistrationList(lua_State *L)
{
    return answer_all(L, okue_list_get_next_geofence_registration, lua_push_geofence_registration_table);
}

int pRemoveGeofenceRegistration(lua_State *L)
{
    return remove_one(L, okue_list_get_geofence_registration_by_ident, CMD_GEOFENCE_REGISTRATION,
                      registration_deletion);
}
