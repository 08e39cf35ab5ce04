// The REST resource of geofence zones.
#include "okulua_rest/geofence/geofence.h"
#include "protocol/payloads/geofence.h"

constexpr uint32_t MIN_RADIUS = 100;
constexpr uint32_t MAX_RADIUS = 10000000;

const char *const zone_type_string[2] = {"unknown", "home"};

static constexpr geofence_kind ZONES{
    .name = "zone",
    .ident_prefix = "zon",
    .exists = [](const char *ident) { return okue_list_get_geofence_zone_by_ident(ident) != nullptr; },
};

static void get_base_geofenceZone(lua_State *L, const geofence_zone_record *zone)
{
    set_text(L, "UID", zone->ident);
    set_text(L, "name", zone->name);
    set_text(L, "type", zone_type_string[zone->type == ZONE_HOME ? ZONE_HOME : ZONE_UNKNOWN]);
    set_table(L, "coordinates", [&] {
        set_number(L, "latitude", float(zone->latitude));
        set_number(L, "longitude", float(zone->longitude));
    });
    set_number(L, "radius", float(zone->radius));
}

rest_result pGet_geofenceZone(lua_State *L)
{
    return respond_with_geofence_object(L, HERE, ZONES, okue_list_get_geofence_zone_by_ident, get_base_geofenceZone);
}

rest_result pGet_geofenceZones(lua_State *L)
{
    return respond_with_geofence_list(L, HERE, okue_list_get_next_geofence_zone, get_base_geofenceZone);
}

static rest_result set_geofenceZone_name_from_payload(lua_State *L, geofence_zone_payload *payload, presence need)
{
    char name[sizeof payload->name];
    if (const rest_result found = luarest_get_string_from_table(L, need, REQUEST, name, "name"); found != REST_OK)
        return found;
    if (payload->operation == GEOFENCE_EDIT && payload->name == name)
        return REST_OK;

    for (const geofence_zone_record *zone : walk(okue_list_get_next_geofence_zone))
        if (zone->name == name)
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "name",
                                       "geofence zone with name '%s' already exists", name);
    payload->name = name;
    return REST_OK;
}

static rest_result read_degrees(lua_State *L, const char *key, int limit, be<double> *coordinate)
{
    float degrees;
    REST_TRY(luarest_get_float_from_table(L, REQUIRED, -1, &degrees, key));
    if (!(degrees >= -limit && degrees <= limit))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "coordinates.%s (%lf) out of range (-%d .. +%d)", key,
                                   double(degrees), limit, limit);
    *coordinate = degrees;
    return REST_OK;
}

static rest_result get_geofence_coordinates_from_payload(lua_State *L, be<double> *latitude, be<double> *longitude,
                                                         presence need)
{
    const rest_result result = with_table(L, REQUEST, "coordinates", [&] {
        REST_TRY(read_degrees(L, "latitude", 90, latitude));
        return read_degrees(L, "longitude", 180, longitude);
    });
    if (result == REST_ABSENT && need == REQUIRED)
        return luarest_appendError(L, REST_ERR_MISSING, "coordinates", "coordinates object missing");
    return result;
}

static rest_result get_geofence_radius_from_payload(lua_State *L, be<uint32_t> *radius, presence need)
{
    uint32_t given;
    if (const rest_result found = luarest_get_uint32_t_from_table(L, need, REQUEST, &given, "radius"); found != REST_OK)
        return found;
    if (given < MIN_RADIUS || given > MAX_RADIUS)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "radius", "radius (%d) out of range (%u .. %u)",
                                   int32_t(given), MIN_RADIUS, MAX_RADIUS);
    *radius = given;
    return REST_OK;
}

static void get_geofence_type_from_payload(lua_State *L, be<uint32_t> *type)
{
    if (char given[64]; luarest_get_string_from_table(L, OPTIONAL, REQUEST, given, "type") == REST_OK)
        *type = strcmp(given, zone_type_string[ZONE_HOME]) == 0 ? ZONE_HOME : ZONE_UNKNOWN;
}

static rest_result read_zone(lua_State *L, geofence_zone_payload *payload, presence need)
{
    REST_TRY(set_geofenceZone_name_from_payload(L, payload, need));
    REST_TRY(get_geofence_coordinates_from_payload(L, &payload->latitude, &payload->longitude, need));
    REST_TRY(get_geofence_radius_from_payload(L, &payload->radius, need));
    get_geofence_type_from_payload(L, &payload->type);
    return REST_OK;
}

static rest_result send_zone(lua_State *L, const geofence_zone_payload &payload, const char *what)
{
    return report_sent(L, send_short_command(NO_DEVICE, CMD_GEOFENCE_ZONE, payload), nullptr, what);
}

rest_result pPut_geofenceZone(lua_State *L)
{
    const char *ident = addressed_ident(L, ZONES, GEOFENCE_PUT);
    if (!ident)
        return REST_ERR_NOT_FOUND;

    const geofence_zone_record *zone = okue_list_get_geofence_zone_by_ident(ident);
    const geofence_zone_payload stored{.operation = GEOFENCE_EDIT,
                                       .ident = ident,
                                       .name = zone->name.view(),
                                       .latitude = zone->latitude,
                                       .longitude = zone->longitude,
                                       .radius = zone->radius,
                                       .type = zone->type};
    geofence_zone_payload payload = stored;
    REST_TRY(read_zone(L, &payload, OPTIONAL));
    return payload == stored ? REST_OK : send_zone(L, payload, "put geofence zone");
}

rest_result pPost_geofenceZone(lua_State *L)
{
    REST_TRY(check_geofence_available(L));
    geofence_zone_payload payload{.operation = GEOFENCE_CREATE};
    REST_TRY(read_zone(L, &payload, REQUIRED));
    REST_TRY(build_unique_ident(L, ZONES, &payload.ident));
    REST_TRY(send_zone(L, payload, "post geofence zone"));
    return respond_when_created(L, ZONES, payload.ident);
}

rest_result pDelete_geofenceZone(lua_State *L)
{
    const char *ident = addressed_ident(L, ZONES, GEOFENCE_REMOVE);
    return ident ? send_zone(L, zone_deletion(ident), "delete geofence zone") : REST_ERR_NOT_FOUND;
}
