// The settings of the whole home.
#include "protocol/payloads/defaults.h"
#include "platform/service/commands.h"

static const on_command set_defaults(CMD_SMARTHOME_DEFAULTS, [](const command &received) {
    const auto payload = received.as<defaults_payload>();
    auto *defaults = store::find<smarthome_defaults_record>();
    if (!defaults)
        return;
    defaults->electricity_rate = payload.electricity_rate;
    defaults->co2_emission = payload.co2_emission;
    defaults->latitude = payload.latitude;
    defaults->longitude = payload.longitude;
    defaults->geofence_enabled = payload.geofence_enabled;
});
