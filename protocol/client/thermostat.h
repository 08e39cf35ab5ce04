// The client library's thermostat calls.
#pragma once

#include "protocol/client.h"

OKU_EXPORT int is_hkr_temp_date_active(const thermostat_period *period);
