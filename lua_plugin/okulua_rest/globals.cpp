// The REST resource "globals".
#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/geofence/geofence.h"
#include "protocol/payloads/defaults.h"

static void set_feature_flags(lua_State *L)
{
    if (const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults())
        set_table(L, "featureFlags", [&] { set_bool(L, "geofence", defaults->geofence_enabled); });
    else
        report_no_globals(L, "featureFlags");
}

rest_result pGet_overviewGlobals(lua_State *L)
{
    begin_object(L, HERE);
    REST_BUILD(L, get_base_globals_zelPresets(L));
    REST_BUILD(L, get_base_globals_location(L));
    REST_BUILD(L, get_base_globals_energyKeyFigures(L));
    REST_BUILD(L, set_feature_flags(L));
    return respond_with_object(L);
}

rest_result pPut_overviewGlobals(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return luarest_appendError(L, REST_ERR_INTERNAL, "globals", "no smarthome globals for available");
    REST_TRY(check_geofence_available(L, "globals"));

    bool activate = false;
    REST_TRY(with_table(L, REQUEST, "featureFlags", [&] {
        if (defaults->geofence_enabled)
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "geofence",
                                       "geofence feature already active, not allowed to modify again");
        return luarest_get_bool_from_table(L, OPTIONAL, -1, &activate, "geofence");
    }));
    if (!activate)
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "geofence",
                                   "geofence feature is only allowed to be activated, not deactivated");

    defaults_payload payload = defaults_payload_from(*defaults);
    payload.geofence_enabled = 1;
    if (!send_command(NO_DEVICE, CMD_SMARTHOME_DEFAULTS, payload))
        return luarest_appendError(L, REST_ERR_INTERNAL, "globals", "send geofence featureflag failed");
    return REST_OK;
}
