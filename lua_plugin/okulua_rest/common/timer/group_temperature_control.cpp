#include "okulua_rest/common/timer/group_temperature_control.h"

#include "core/control_list.h"
#include "protocol/payloads/rules.h"

bool REST_group_has_plugSocket(const device_record *device)
{
    if (!REST_device_is_group(device))
        return false;
    for (auto *member = next_member_unit(device, nullptr); member; member = next_member_unit(device, member))
        if (REST_device_is_plugSocket(member))
            return true;
    return false;
}

groupWeekly_properties timer_set_groupWeeklyProperties_via_controlItem(const device_record *group)
{
    const control_item *item = control_item_of(group->id, CONTROL_GROUP_TEMPERATURE);
    if (!item)
        return {};
    const group_temperature_rule &rule = item->group;
    const device_record *sensor = REST_getcheck_unit_by_ain(rule.sensor_ain.terminated());
    const bool sensor_valid = sensor && REST_device_is_temperatureSensor(sensor);
    return {.enabled = rule.enabled != 0,
            .sensorUid = sensor_valid ? rule.sensor_ain.view() : "",
            .sensorValid = sensor_valid,
            .lowerThresholdTemperature = rule.lower_threshold * 0.1F,
            .upperThresholdTemperature = rule.upper_threshold * 0.1F,
            .heatingModeEnabled = rule.heating != 0};
}

bool timer_send_groupTemperatureWeekly_properties(const device_record *group, const groupWeekly_properties &properties)
{
    const group_temperature_rule rule{.enabled = properties.enabled,
                                      .heating = properties.heatingModeEnabled,
                                      .upper_threshold = int16_t(properties.upperThresholdTemperature * 10),
                                      .lower_threshold = int16_t(properties.lowerThresholdTemperature * 10),
                                      .sensor_ain = properties.sensorUid};
    return send_command(group->id, CMD_SWITCH_RULE, group_temperature_payload(group->id, rule));
}

rest_result timer_disable_groupTemperatureWeekly_control(lua_State *L, const device_record *device)
{
    if (!REST_group_has_plugSocket(device))
        return REST_OK;
    groupWeekly_properties properties = timer_set_groupWeeklyProperties_via_controlItem(device);
    properties.enabled = false;
    return report_sent(L, timer_send_groupTemperatureWeekly_properties(device, properties), "timer group disable",
                       "timer groupWeekly disable");
}
