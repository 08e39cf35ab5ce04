// Commands for switches and sockets.
#pragma once

#include "protocol/fields.h"

// CMD_SWITCH_ON_OFF
struct on_off_payload {
    be<uint32_t> state;
};
