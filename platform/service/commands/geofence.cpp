// Geofence zones and registrations.
#include "protocol/payloads/geofence.h"
#include "platform/service/commands.h"

static const on_command change_zone(CMD_GEOFENCE_ZONE, [](const command &received) {
    const auto payload = received.as<geofence_zone_payload>();
    const auto *stored = store::by_text<geofence_zone_record>(payload.ident);
    if (payload.operation == GEOFENCE_DELETE)
        store::erase(stored);
    else if (payload.operation == (stored ? GEOFENCE_EDIT : GEOFENCE_CREATE))
        store::put(geofence_zone_record{.name = payload.name,
                                        .ident = payload.ident,
                                        .latitude = payload.latitude,
                                        .longitude = payload.longitude,
                                        .radius = payload.radius,
                                        .type = payload.type});
});

static const on_command change_registration(CMD_GEOFENCE_REGISTRATION, [](const command &received) {
    const auto payload = received.as<geofence_registration_payload>();
    auto *record = store::by_text<geofence_registration_record>(payload.ident);
    if (!record && payload.operation == GEOFENCE_CREATE)
        record = store::put(geofence_registration_record{.ident = payload.ident, .state = GEOFENCE_UNKNOWN});
    if (!record)
        return;

    if (payload.operation == GEOFENCE_DELETE) {
        store::erase(record);
    } else if (payload.operation == GEOFENCE_SET_STATE) {
        const auto state = received.as<geofence_state_payload>();
        record->state = state.state;
        record->last_enter_time = state.last_enter_time;
        record->last_leave_time = state.last_leave_time;
    } else {
        record->zone = payload.zone;
        record->app_registration_id = payload.app_registration_id;
        record->enabled = payload.enabled;
    }
});
