// Switches and sockets.
#include "platform/service/commands.h"
#include "protocol/payloads/switch.h"

static const on_command switch_on_off(CMD_SWITCH_ON_OFF, [](const command &received) {
    const uint32_t state = received.as<on_off_payload>().state;
    for (simpleonoff_record *unit : targets<simpleonoff_record>(received.id))
        unit->state = state == SWITCH_TOGGLE ? unit->state == SWITCH_OFF : state != SWITCH_OFF;
});
