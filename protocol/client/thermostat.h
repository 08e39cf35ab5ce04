// The client library's thermostat calls.
#pragma once

#include "protocol/client.h"

OKU_EXPORT int is_hkr_temp_date_active(const thermostat_period *period);

OKU_EXPORT uint64_t help_get_timestamp(); // Unix time; 0 while the router has no valid time

// Valid until the next call; null when the device is no thermostat.
OKU_EXPORT const hkr_nextchange_info *okue_hkr_get_nextchange_info(const device_record *thermostat);

OKU_EXPORT const device_record *okue_list_get_device_by_identifyer(const char *identifier);

// The pairs of one thermostat or of one sensor. Null starts the walk and ends it.
OKU_EXPORT const hkr_window_sensor_record *
okue_list_get_next_hkr_window_sensor_by_hkr_identifier(const char *ain, const hkr_window_sensor_record *previous);
OKU_EXPORT const hkr_window_sensor_record *
okue_list_get_next_hkr_window_sensor_by_sensor_identifier(const char *ain, const hkr_window_sensor_record *previous);
