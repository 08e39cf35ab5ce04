#include "okulua_rest/common/rest.h"

static bool is_or_acts_on(const device_record *device, function_class kind,
                          bool (*template_test)(const template_record *))
{
    if (!REST_device_is_template(device))
        return device && device->has(kind);
    const template_record *record = okue_list_get_specificTemplate_by_id(device->id);
    return record && template_test(record);
}

bool REST_device_is_thermostat(const device_record *device)
{
    return is_or_acts_on(device, FUNCTION_THERMOSTAT, REST_template_applyMask_has_thermostat);
}

bool REST_device_is_onOff(const device_record *device)
{
    return is_or_acts_on(device, FUNCTION_ON_OFF, REST_template_has_onOff_units);
}
bool REST_device_is_blind(const device_record *device)
{
    return is_or_acts_on(device, FUNCTION_BLIND, REST_template_has_blind_units);
}

bool REST_device_is_group(const device_record *device)
{
    const group_record *group = device->has(FUNCTION_GROUP) ? okue_list_get_group_by_id(device->id) : nullptr;
    return group && group->in_use;
}

bool REST_device_is_zigbee(const device_record *device)
{
    return device->has(FUNCTION_ZIGBEE) || device->has_zigbee_ain();
}

bool REST_device_is_widgetscreen(const device_record *device)
{
    return device->is_wall_display() || device->product_code == PRODUCT_KEYPAD ||
           device->product_name == "KUMOL!Wave 670" || device->product_name == "KUMOL!Home Keypad 670";
}

bool REST_device_is_plugSocket(const device_record *device)
{
    return REST_device_is_onOff(device) && !REST_device_is_lamp(device);
}
bool REST_device_is_multimeterSensor(const device_record *device)
{
    return device->has(FUNCTION_SMARTMETER | FUNCTION_POWER_METER);
}

bool REST_device_is_windowSensor(const device_record *device)
{
    const etsi_unit_record *unit = okue_list_get_etsiUnit_by_id(device->id);
    return unit && unit->is_contact();
}

bool REST_device_is_zel(const device_record *device)
{
    const uint32_t parent_id = REST_get_parent_device_id(device);
    const device_record *product = parent_id ? okue_list_get_device_by_id(parent_id) : device;
    if (!product)
        rest_log_error(HERE, "no valid parentDevice for EMC");
    return product && product->manufacturer == MANUFACTURER_ZEL;
}

bool REST_device_has_timer(const device_record *device)
{
    return REST_device_is_thermostat(device) || REST_device_is_blind(device) || REST_device_is_onOff(device);
}

bool REST_device_has_statistic(const device_record *device)
{
    return !REST_device_is_group(device) &&
           device->has(FUNCTION_SMARTMETER | FUNCTION_POWER_METER | FUNCTION_TEMPERATURE | FUNCTION_HUMIDITY |
                       FUNCTION_ILLUMINANCE);
}

bool REST_widgetscreen_has_widgetsV2(const device_record *device)
{
    return REST_device_is_widgetscreen(device) && firmware_at_least(device, {5, 35}, REST_READING);
}

bool REST_widgetscreen_has_widgetsV3(const device_record *device)
{
    return REST_device_is_widgetscreen(device) && firmware_at_least(device, {5, 44}, REST_READING);
}

bool REST_thermostat_has_temperatureRangeLock(const device_record *device)
{
    return REST_device_is_thermostat(device) && model_has_range_lock(device, REST_READING);
}

bool REST_thermostat_has_temperatureSteps(const device_record *device, const hkr_record *thermostat)
{
    return REST_device_is_thermostat(device) && thermostat && thermostat->has_temperature_steps();
}

bool REST_thermostat_has_temperatureStepsOrder(uint8_t first, uint8_t second)
{
    if (first == TEMPERATURE_UNSET || second == TEMPERATURE_UNSET)
        return first == TEMPERATURE_UNSET;
    return temperature_rank(first) <= temperature_rank(second);
}

bool REST_template_has_blind_units(const template_record *record)
{
    return record->applies(APPLY_RELAY_TIMER | APPLY_LEVEL) && (record->unit_mask & FUNCTION_BLIND);
}

bool REST_template_has_trigger(const template_record *record)
{
    return !record->members().empty() && record->applies(APPLY_RELAY_MANUAL) &&
           okue_list_get_trigger_by_ident(record->members()[0].uid.terminated());
}

bool REST_template_has_valid_applyMask_for_onOff_or_lamp(const template_record *record)
{
    return !REST_template_has_trigger(record) && !REST_template_has_blind_units(record) &&
           record->applies(APPLY_RELAY_MANUAL | APPLY_RELAY_TIMER | APPLY_LEVEL | APPLY_COLOR | APPLY_SUN_SIMULATION |
                           APPLY_GROUP_MASTER);
}

bool REST_template_has_applyMask_without_destinations(const template_record *record)
{
    return record->applies(APPLY_DIAL_HELPER | APPLY_MAIN_WIFI | APPLY_GUEST_WIFI | APPLY_TAM_CONTROL |
                           APPLY_HTTP_REQUEST | APPLY_CUSTOM_NOTIFICATION);
}

bool REST_template_has_onOffGroup(const template_record *record)
{
    for (const template_member &member : record->members()) {
        const device_record *group = REST_getcheck_groupdevice_by_ain(member.uid.terminated());
        if (group && REST_check_group_category(group) == CATEGORY_SWITCHABLE)
            return true;
    }
    return false;
}
