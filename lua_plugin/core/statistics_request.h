// Asking the service for fresh readings. There is no answer, and a request that fails is not reported.
#pragma once

#include <cstdint>

enum refresh_mode { REFRESH_READINGS, REFRESH_HISTORY, REFRESH_ALL, REFRESH_ENERGY };

// Does nothing while the client library is not initialised.
void okulua_socket_send_refresh(uint32_t id, refresh_mode mode);
