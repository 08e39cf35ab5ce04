// Requests by which okusim steers the service. They travel as socket messages without a body, on a
// connection of their own, and each is answered once all that any client sent before it is applied.
#pragma once

#include "protocol/socket.h"

enum control_request : uint32_t {
    CONTROL_SETTLE = 0x100,
    CONTROL_TAKE_JOURNAL, // the answer's body is the journalled messages, whole
    CONTROL_HOLD,
    CONTROL_RESUME,
    CONTROL_DISCONNECT, // closes the other connections of the asking process
};
