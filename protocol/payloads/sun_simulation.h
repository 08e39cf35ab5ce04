// The command that makes a lamp imitate sunrise or sunset.
#pragma once

#include "protocol/fields.h"

enum sun_simulation_event : uint32_t { SIMULATE_SUNSET = 0, SIMULATE_SUNRISE = 1 };
enum sun_simulation_setting : uint32_t { SIMULATION_OFF = 0, SIMULATION_ON = 1, SIMULATION_ONCE = 2 };

// CMD_SUN_SIMULATION
struct sun_simulation_payload {
    be<uint32_t> event;
    be<uint32_t> setting;
};
PIN_SIZE(sun_simulation_payload, 8);
