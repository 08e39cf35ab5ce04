// Power meters.
#include "platform/service/commands.h"
#include "protocol/payloads/meter.h"

static const on_command reset_energy(CMD_RESET_ENERGY_STATS, [](const command &received) {
    if (auto *meter = store::by_id<multimeter_record>(received.id))
        meter->energy = 0;
});

static const on_command observe_power(CMD_POWER_OBSERVE, [](const command &received) {
    const auto payload = received.as<observe_payload>();
    if (auto *meter = store::by_id<multimeter_record>(received.id)) {
        meter->observe_mode = payload.mode;
        meter->observe_action = payload.action;
        meter->observe_duration = payload.seconds;
        meter->observe_limit = payload.limit;
    }
});
