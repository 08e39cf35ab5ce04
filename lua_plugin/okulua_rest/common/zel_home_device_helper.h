// What a device, unit or template is and offers. Pure reads; a missing related record makes the answer false.
#pragma once

#include "core/devices.h"
#include "core/firmware.h"

// REST_bitmask_has_<first>(mask) and REST_device_is_<second>(device) test one function class.
#define ONE_CLASS(bitmask_name, device_name, bit) \
    BITMASK_TEST(bitmask_name, bit) \
    inline bool REST_device_is_##device_name(const device_record *device) { return device->has(bit); }
#define BITMASK_TEST(name, bit) \
    constexpr bool REST_bitmask_has_##name(uint32_t mask) { return mask & (bit); }
// clang-format off
ONE_CLASS(etsiDevice, etsiDevice, FUNCTION_ETSI_DEVICE)
ONE_CLASS(zelSmartmeter, zelSmartMeter, FUNCTION_SMARTMETER)
ONE_CLASS(light, lamp, FUNCTION_LIGHT)
ONE_CLASS(button, button, FUNCTION_BUTTON)
ONE_CLASS(alert, alert, FUNCTION_ALERT)
ONE_CLASS(zelButton, zelButton, FUNCTION_ZEL_BUTTON)
ONE_CLASS(powerMeter, powerMeter, FUNCTION_POWER_METER)
ONE_CLASS(temperatureSensor, temperatureSensor, FUNCTION_TEMPERATURE)
ONE_CLASS(zelPlugSocket, zelPlugSocket, FUNCTION_PLUG_SOCKET)
ONE_CLASS(zelRepeater, zelRepeater, FUNCTION_REPEATER)
ONE_CLASS(microphone, microphone, FUNCTION_MICROPHONE)
ONE_CLASS(etsiUnit, etsiUnit, FUNCTION_ETSI_UNIT)
ONE_CLASS(level, level, FUNCTION_LEVEL)
ONE_CLASS(color, color, FUNCTION_COLOR)
ONE_CLASS(humiditySensor, humiditySensor, FUNCTION_HUMIDITY)
ONE_CLASS(illuminanceSensor, illuminanceSensor, FUNCTION_ILLUMINANCE)
BITMASK_TEST(thermostat, FUNCTION_THERMOSTAT)
BITMASK_TEST(group, FUNCTION_GROUP)
BITMASK_TEST(template, FUNCTION_TEMPLATE)
BITMASK_TEST(onOff, FUNCTION_ON_OFF)
BITMASK_TEST(blind, FUNCTION_BLIND)
BITMASK_TEST(zigbee, FUNCTION_ZIGBEE)
BITMASK_TEST(widgetscreen, FUNCTION_WIDGET_SCREEN)
// clang-format on
#undef ONE_CLASS
#undef BITMASK_TEST

// These four are false for null; for a template's device record the last three ask what the template acts on.
inline bool REST_device_is_template(const device_record *device) { return device_is_template(device); }
bool REST_device_is_thermostat(const device_record *device);
bool REST_device_is_onOff(const device_record *device);
bool REST_device_is_blind(const device_record *device);

bool REST_device_is_group(const device_record *device);
bool REST_device_is_zigbee(const device_record *device);
bool REST_device_is_widgetscreen(const device_record *device);
bool REST_device_is_plugSocket(const device_record *device);
bool REST_device_is_multimeterSensor(const device_record *device);
bool REST_device_is_windowSensor(const device_record *device);
bool REST_device_is_zel(const device_record *device);
inline bool REST_device_is_comet_or_qn520_device(const device_record *device) { return is_comet_or_qn520(device); }
inline bool REST_device_is_qw318n(const device_record *device) { return device->product_code == PRODUCT_QW318N; }
inline bool REST_device_is_mxr730(const device_record *device) { return device->product_code == PRODUCT_MXR730; }

bool REST_device_has_timer(const device_record *device);
bool REST_device_has_statistic(const device_record *device);
bool REST_widgetscreen_has_widgetsV2(const device_record *device);
bool REST_widgetscreen_has_widgetsV3(const device_record *device);
bool REST_thermostat_has_temperatureRangeLock(const device_record *device);
bool REST_thermostat_has_temperatureSteps(const device_record *device, const hkr_record *thermostat);
bool REST_thermostat_has_temperatureStepsOrder(uint8_t first, uint8_t second); // off, temperatures, on
inline bool REST_plugsocket_has_overloadAutoTurnOff(const device_record *device)
{
    return socket_has_overload_rule(device, REST_OVERLOAD_READING);
}

// REST_applyMask_has_<name>(mask) and REST_template_applyMask_has_<name>(template).
#define ACTION_TEST(name, bits) \
    constexpr bool REST_applyMask_has_##name(uint64_t mask) { return mask & (bits); } \
    inline bool REST_template_applyMask_has_##name(const template_record *record) { return record->applies(bits); }
// clang-format off
ACTION_TEST(thermostat_summer, APPLY_THERMOSTAT_SUMMER)
ACTION_TEST(thermostat_temperature, APPLY_THERMOSTAT_TEMPERATURE)
ACTION_TEST(thermostat_holidays, APPLY_THERMOSTAT_HOLIDAYS)
ACTION_TEST(thermostat_timer, APPLY_THERMOSTAT_TIMER)
ACTION_TEST(relay_manual, APPLY_RELAY_MANUAL)
ACTION_TEST(relay_timer, APPLY_RELAY_TIMER)
ACTION_TEST(levelControl, APPLY_LEVEL)
ACTION_TEST(dialHelper, APPLY_DIAL_HELPER)
ACTION_TEST(colorControl, APPLY_COLOR)
ACTION_TEST(sunSimulation, APPLY_SUN_SIMULATION)
ACTION_TEST(subTemplates, APPLY_SUB_TEMPLATES)
ACTION_TEST(main_wifi, APPLY_MAIN_WIFI)
ACTION_TEST(guest_wifi, APPLY_GUEST_WIFI)
ACTION_TEST(tamControl, APPLY_TAM_CONTROL)
ACTION_TEST(httpRequest, APPLY_HTTP_REQUEST)
ACTION_TEST(thermostat_timerControl, APPLY_THERMOSTAT_TIMER_CONTROL)
ACTION_TEST(groupOnOffMaster, APPLY_GROUP_MASTER)
ACTION_TEST(customNotification, APPLY_CUSTOM_NOTIFICATION)
ACTION_TEST(thermostat_summer_or_holidays, APPLY_THERMOSTAT_SUMMER | APPLY_THERMOSTAT_HOLIDAYS)
ACTION_TEST(thermostat, APPLY_THERMOSTAT_SUMMER | APPLY_THERMOSTAT_TEMPERATURE | APPLY_THERMOSTAT_HOLIDAYS |
                        APPLY_THERMOSTAT_TIMER | APPLY_THERMOSTAT_TIMER_CONTROL)
ACTION_TEST(timer, APPLY_THERMOSTAT_TIMER | APPLY_RELAY_TIMER | APPLY_SUN_SIMULATION)
// clang-format on
#undef ACTION_TEST

constexpr bool REST_oku_id_is_template_id(uint32_t id) { return is_template_id(id); }
inline bool REST_template_is_autoCreated(const template_record *record)
{
    return record->flags & TEMPLATE_AUTO_CREATED;
}
inline bool REST_template_has_onOff_units(const template_record *record) { return record->unit_mask & FUNCTION_ON_OFF; }
inline bool REST_template_has_levelControl_units(const template_record *record)
{
    return record->unit_mask & FUNCTION_LEVEL;
}
inline bool REST_template_has_colorControl_units(const template_record *record)
{
    return record->unit_mask & FUNCTION_COLOR;
}
inline bool REST_template_has_lamp_units(const template_record *record) { return record->unit_mask & FUNCTION_LIGHT; }
bool REST_template_has_blind_units(const template_record *record);
bool REST_template_has_trigger(const template_record *record);
bool REST_template_has_valid_applyMask_for_onOff_or_lamp(const template_record *record);
bool REST_template_has_applyMask_without_destinations(const template_record *record);
bool REST_template_has_onOffGroup(const template_record *record);

// A thermostat that is not of the simple kind, and so takes window sensors and the large widget.
inline bool is_full_thermostat(const device_record *unit)
{
    return REST_device_is_thermostat(unit) && !REST_device_is_comet_or_qn520_device(unit);
}
