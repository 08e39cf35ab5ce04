// Thermometers.
#include "protocol/payloads/temperature.h"
#include "platform/service/commands.h"

// Writes the offset a command carries, in tenths, into each thermometer record that its id
// targets.
static const on_command set_offset(CMD_TEMPERATURE_OFFSET, [](const command &received) {
    for (temperature_record *thermometer : targets<temperature_record>(received.id))
        thermometer->offset = received.as<temperature_offset_payload>().tenths.get();
});
