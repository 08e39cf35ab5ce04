// What both interfaces ask of a thermostat and send to it.
#pragma once

#include "core/periods.h"
#include "core/send.h"
#include "protocol/payloads/thermostat.h"

// Whether the thermostat is in that mode and its end has not passed. Without a valid time it never passes.
bool special_mode_is_running(const hkr_record *thermostat, special_mode mode);

// Null when there is no answer or no valid time. The device may be null.
const hkr_nextchange_info *next_change_of(const device_record *device);

// The thermostat's window sensors; null starts the walk and ends it.
const hkr_window_sensor_record *next_window_sensor(const device_record *thermostat,
                                                   const hkr_window_sensor_record *previous);

// The same pairs, of a contact.
const hkr_window_sensor_record *next_window_thermostat(const device_record *contact,
                                                       const hkr_window_sensor_record *previous);

// The time that goes with a set point: now if it is a new one, else 0. The record may be null.
uint32_t set_point_change_time(const hkr_record *thermostat, uint8_t set_point);

// These answer like the functions of core/send.h.
bool send_special_mode(uint32_t id, special_mode mode, uint32_t time, uint8_t temperature = TEMPERATURE_UNSET);
bool send_window_sensor(uint32_t thermostat_id, window_sensor_operation operation, std::string_view sensor = "");
