// Asking the service for fresh readings. There is no answer.
#pragma once

#include <cstdint>

enum refresh_mode { REFRESH_READINGS, REFRESH_HISTORY, REFRESH_ALL, REFRESH_ENERGY };

// False when the write failed. Without an initialised client library, or without memory, the request
// is just left out.
bool okulua_socket_send_refresh(uint32_t id, refresh_mode mode);
