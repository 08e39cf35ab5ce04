// The "controlMode" by which a sensor, a sound or a template switches a unit.
#pragma once

#include "core/enumeration.h"
#include "protocol/client.h"

inline constexpr named<uint32_t> CONTROL_MODES[] = {{"off", SWITCH_OFF}, {"on", SWITCH_ON}, {"toggle", SWITCH_TOGGLE}};
