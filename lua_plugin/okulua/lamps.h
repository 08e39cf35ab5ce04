// What the command interface knows about lamps.
#pragma once

#include "protocol/client.h"

// A group takes any colour when one of its members does.
uint8_t okulua_full_color_supported(const color_control_record *unit);
OKU_EXPORT int help_get_full_color_supported(const color_control_record *unit); // 0 for null
