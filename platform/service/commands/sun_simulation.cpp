// The sun simulation of lamps. Running it once leaves the setting as it is.
#include "protocol/payloads/sun_simulation.h"
#include "platform/service/commands.h"

static const on_command set_sun_simulation(CMD_SUN_SIMULATION, [](const command &received) {
    const auto payload = received.as<sun_simulation_payload>();
    if (payload.setting > SIMULATION_ON)
        return;
    const auto set = [&](auto *record) {
        (payload.event == SIMULATE_SUNRISE ? record->sunrise_simulation : record->sunset_simulation) = payload.setting;
    };
    for (etsi_unit_record *unit : targets<etsi_unit_record>(received.id))
        set(unit);
    if (auto *group = store::by_id<group_record>(received.id))
        set(group);
});
