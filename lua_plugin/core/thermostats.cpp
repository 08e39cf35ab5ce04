/*
 * Answers questions about a thermostat from the client's records and builds the commands sent to
 * it. Several answers depend on help_get_timestamp, where 0 means that no valid time is known. The
 * pairs of thermostat and window sensor can be walked from either end, each step taking the pair
 * before it.
 */
#include "core/thermostats.h"

bool special_mode_is_running(const hkr_record *thermostat, special_mode mode)
{
    // The end itself still counts: with an end of 1000 the mode runs at 1000 but not at 1001.
    return thermostat->special_mode == mode && thermostat->special_mode_end >= uint32_t(help_get_timestamp());
}

const hkr_nextchange_info *next_change_of(const device_record *device)
{
    return device && help_get_timestamp() != 0 ? okue_hkr_get_nextchange_info(device) : nullptr;
}

const hkr_window_sensor_record *next_window_sensor(const device_record *thermostat,
                                                   const hkr_window_sensor_record *previous)
{
    return okue_list_get_next_hkr_window_sensor_by_hkr_identifier(thermostat->ain.terminated(), previous);
}

const hkr_window_sensor_record *next_window_thermostat(const device_record *contact,
                                                       const hkr_window_sensor_record *previous)
{
    return okue_list_get_next_hkr_window_sensor_by_sensor_identifier(contact->ain.terminated(), previous);
}

uint32_t set_point_change_time(const hkr_record *thermostat, uint8_t set_point)
{
    // A 0 can mean no record, an unchanged set point or a clock without a valid time.
    return thermostat && thermostat->set_point != set_point ? help_get_timestamp() : 0;
}

bool send_special_mode(uint32_t id, special_mode mode, uint32_t time, uint8_t temperature)
{
    // Ending a mode sends time 0, whatever time the caller passed.
    const special_mode_payload payload{.mode = mode,
                                       .time = mode == SPECIAL_MODE_NONE ? 0 : time,
                                       .sent_at = uint32_t(help_get_timestamp()),
                                       .temperature = temperature};
    return send_command(id, CMD_THERMOSTAT_SPECIAL_MODE, payload);
}

bool send_window_sensor(uint32_t thermostat_id, window_sensor_operation operation, std::string_view sensor)
{
    return send_short_command(thermostat_id, CMD_THERMOSTAT_WINDOW_SENSOR, window_sensor_payload{operation, sensor});
}
