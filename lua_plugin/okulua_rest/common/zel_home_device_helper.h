// What a device, unit or template is and offers. Pure reads; a missing related record makes the answer false.
// Each one-bit family is whole, members that nothing here calls among them, so that code written against these
// names finds every bit.
#pragma once

#include "core/devices.h"
#include "core/firmware.h"

// One bit of a function-class bitmask.
constexpr bool REST_bitmask_has_etsiDevice(uint32_t mask) { return mask & FUNCTION_ETSI_DEVICE; }
constexpr bool REST_bitmask_has_zelSmartmeter(uint32_t mask) { return mask & FUNCTION_SMARTMETER; }
constexpr bool REST_bitmask_has_light(uint32_t mask) { return mask & FUNCTION_LIGHT; }
constexpr bool REST_bitmask_has_button(uint32_t mask) { return mask & FUNCTION_BUTTON; }
constexpr bool REST_bitmask_has_alert(uint32_t mask) { return mask & FUNCTION_ALERT; }
constexpr bool REST_bitmask_has_zelButton(uint32_t mask) { return mask & FUNCTION_ZEL_BUTTON; }
constexpr bool REST_bitmask_has_powerMeter(uint32_t mask) { return mask & FUNCTION_POWER_METER; }
constexpr bool REST_bitmask_has_temperatureSensor(uint32_t mask) { return mask & FUNCTION_TEMPERATURE; }
constexpr bool REST_bitmask_has_zelPlugSocket(uint32_t mask) { return mask & FUNCTION_PLUG_SOCKET; }
constexpr bool REST_bitmask_has_zelRepeater(uint32_t mask) { return mask & FUNCTION_REPEATER; }
constexpr bool REST_bitmask_has_microphone(uint32_t mask) { return mask & FUNCTION_MICROPHONE; }
constexpr bool REST_bitmask_has_etsiUnit(uint32_t mask) { return mask & FUNCTION_ETSI_UNIT; }
constexpr bool REST_bitmask_has_level(uint32_t mask) { return mask & FUNCTION_LEVEL; }
constexpr bool REST_bitmask_has_color(uint32_t mask) { return mask & FUNCTION_COLOR; }
constexpr bool REST_bitmask_has_humiditySensor(uint32_t mask) { return mask & FUNCTION_HUMIDITY; }
constexpr bool REST_bitmask_has_illuminanceSensor(uint32_t mask) { return mask & FUNCTION_ILLUMINANCE; }
constexpr bool REST_bitmask_has_thermostat(uint32_t mask) { return mask & FUNCTION_THERMOSTAT; }
constexpr bool REST_bitmask_has_group(uint32_t mask) { return mask & FUNCTION_GROUP; }
constexpr bool REST_bitmask_has_template(uint32_t mask) { return mask & FUNCTION_TEMPLATE; }
constexpr bool REST_bitmask_has_onOff(uint32_t mask) { return mask & FUNCTION_ON_OFF; }
constexpr bool REST_bitmask_has_blind(uint32_t mask) { return mask & FUNCTION_BLIND; }
constexpr bool REST_bitmask_has_zigbee(uint32_t mask) { return mask & FUNCTION_ZIGBEE; }
constexpr bool REST_bitmask_has_widgetscreen(uint32_t mask) { return mask & FUNCTION_WIDGET_SCREEN; }

// One bit of a device's function classes.
inline bool REST_device_is_etsiDevice(const device_record *device) { return device->has(FUNCTION_ETSI_DEVICE); }
inline bool REST_device_is_zelSmartMeter(const device_record *device) { return device->has(FUNCTION_SMARTMETER); }
inline bool REST_device_is_lamp(const device_record *device) { return device->has(FUNCTION_LIGHT); }
inline bool REST_device_is_button(const device_record *device) { return device->has(FUNCTION_BUTTON); }
inline bool REST_device_is_alert(const device_record *device) { return device->has(FUNCTION_ALERT); }
inline bool REST_device_is_zelButton(const device_record *device) { return device->has(FUNCTION_ZEL_BUTTON); }
inline bool REST_device_is_powerMeter(const device_record *device) { return device->has(FUNCTION_POWER_METER); }
inline bool REST_device_is_temperatureSensor(const device_record *device) { return device->has(FUNCTION_TEMPERATURE); }
inline bool REST_device_is_zelPlugSocket(const device_record *device) { return device->has(FUNCTION_PLUG_SOCKET); }
inline bool REST_device_is_zelRepeater(const device_record *device) { return device->has(FUNCTION_REPEATER); }
inline bool REST_device_is_microphone(const device_record *device) { return device->has(FUNCTION_MICROPHONE); }
inline bool REST_device_is_etsiUnit(const device_record *device) { return device->has(FUNCTION_ETSI_UNIT); }
inline bool REST_device_is_level(const device_record *device) { return device->has(FUNCTION_LEVEL); }
inline bool REST_device_is_color(const device_record *device) { return device->has(FUNCTION_COLOR); }
inline bool REST_device_is_humiditySensor(const device_record *device) { return device->has(FUNCTION_HUMIDITY); }
inline bool REST_device_is_illuminanceSensor(const device_record *device) { return device->has(FUNCTION_ILLUMINANCE); }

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

// The actions that the combined predicates below look for.
constexpr uint32_t APPLY_ANY_PERIOD = APPLY_THERMOSTAT_SUMMER | APPLY_THERMOSTAT_HOLIDAYS;
constexpr uint32_t APPLY_ANY_THERMOSTAT = APPLY_THERMOSTAT_SUMMER | APPLY_THERMOSTAT_TEMPERATURE |
                                          APPLY_THERMOSTAT_HOLIDAYS | APPLY_THERMOSTAT_TIMER |
                                          APPLY_THERMOSTAT_TIMER_CONTROL;
constexpr uint32_t APPLY_ANY_TIMER = APPLY_THERMOSTAT_TIMER | APPLY_RELAY_TIMER | APPLY_SUN_SIMULATION;

// Actions of a template's apply mask: of the mask itself, and of a template record.
constexpr bool REST_applyMask_has_thermostat_summer(uint64_t mask) { return mask & APPLY_THERMOSTAT_SUMMER; }
constexpr bool REST_applyMask_has_thermostat_temperature(uint64_t mask) { return mask & APPLY_THERMOSTAT_TEMPERATURE; }
constexpr bool REST_applyMask_has_thermostat_holidays(uint64_t mask) { return mask & APPLY_THERMOSTAT_HOLIDAYS; }
constexpr bool REST_applyMask_has_thermostat_timer(uint64_t mask) { return mask & APPLY_THERMOSTAT_TIMER; }
constexpr bool REST_applyMask_has_relay_manual(uint64_t mask) { return mask & APPLY_RELAY_MANUAL; }
constexpr bool REST_applyMask_has_relay_timer(uint64_t mask) { return mask & APPLY_RELAY_TIMER; }
constexpr bool REST_applyMask_has_levelControl(uint64_t mask) { return mask & APPLY_LEVEL; }
constexpr bool REST_applyMask_has_dialHelper(uint64_t mask) { return mask & APPLY_DIAL_HELPER; }
constexpr bool REST_applyMask_has_colorControl(uint64_t mask) { return mask & APPLY_COLOR; }
constexpr bool REST_applyMask_has_sunSimulation(uint64_t mask) { return mask & APPLY_SUN_SIMULATION; }
constexpr bool REST_applyMask_has_subTemplates(uint64_t mask) { return mask & APPLY_SUB_TEMPLATES; }
constexpr bool REST_applyMask_has_main_wifi(uint64_t mask) { return mask & APPLY_MAIN_WIFI; }
constexpr bool REST_applyMask_has_guest_wifi(uint64_t mask) { return mask & APPLY_GUEST_WIFI; }
constexpr bool REST_applyMask_has_tamControl(uint64_t mask) { return mask & APPLY_TAM_CONTROL; }
constexpr bool REST_applyMask_has_httpRequest(uint64_t mask) { return mask & APPLY_HTTP_REQUEST; }
constexpr bool REST_applyMask_has_thermostat_timerControl(uint64_t mask)
{
    return mask & APPLY_THERMOSTAT_TIMER_CONTROL;
}
constexpr bool REST_applyMask_has_groupOnOffMaster(uint64_t mask) { return mask & APPLY_GROUP_MASTER; }
constexpr bool REST_applyMask_has_customNotification(uint64_t mask) { return mask & APPLY_CUSTOM_NOTIFICATION; }
constexpr bool REST_applyMask_has_thermostat_summer_or_holidays(uint64_t mask) { return mask & APPLY_ANY_PERIOD; }
constexpr bool REST_applyMask_has_thermostat(uint64_t mask) { return mask & APPLY_ANY_THERMOSTAT; }
constexpr bool REST_applyMask_has_timer(uint64_t mask) { return mask & APPLY_ANY_TIMER; }

inline bool REST_template_applyMask_has_thermostat_summer(const template_record *tpl)
{
    return tpl->applies(APPLY_THERMOSTAT_SUMMER);
}
inline bool REST_template_applyMask_has_thermostat_temperature(const template_record *tpl)
{
    return tpl->applies(APPLY_THERMOSTAT_TEMPERATURE);
}
inline bool REST_template_applyMask_has_thermostat_holidays(const template_record *tpl)
{
    return tpl->applies(APPLY_THERMOSTAT_HOLIDAYS);
}
inline bool REST_template_applyMask_has_thermostat_timer(const template_record *tpl)
{
    return tpl->applies(APPLY_THERMOSTAT_TIMER);
}
inline bool REST_template_applyMask_has_relay_manual(const template_record *tpl)
{
    return tpl->applies(APPLY_RELAY_MANUAL);
}
inline bool REST_template_applyMask_has_relay_timer(const template_record *tpl)
{
    return tpl->applies(APPLY_RELAY_TIMER);
}
inline bool REST_template_applyMask_has_levelControl(const template_record *tpl) { return tpl->applies(APPLY_LEVEL); }
inline bool REST_template_applyMask_has_dialHelper(const template_record *tpl)
{
    return tpl->applies(APPLY_DIAL_HELPER);
}
inline bool REST_template_applyMask_has_colorControl(const template_record *tpl) { return tpl->applies(APPLY_COLOR); }
inline bool REST_template_applyMask_has_sunSimulation(const template_record *tpl)
{
    return tpl->applies(APPLY_SUN_SIMULATION);
}
inline bool REST_template_applyMask_has_subTemplates(const template_record *tpl)
{
    return tpl->applies(APPLY_SUB_TEMPLATES);
}
inline bool REST_template_applyMask_has_main_wifi(const template_record *tpl) { return tpl->applies(APPLY_MAIN_WIFI); }
inline bool REST_template_applyMask_has_guest_wifi(const template_record *tpl)
{
    return tpl->applies(APPLY_GUEST_WIFI);
}
inline bool REST_template_applyMask_has_tamControl(const template_record *tpl)
{
    return tpl->applies(APPLY_TAM_CONTROL);
}
inline bool REST_template_applyMask_has_httpRequest(const template_record *tpl)
{
    return tpl->applies(APPLY_HTTP_REQUEST);
}
inline bool REST_template_applyMask_has_thermostat_timerControl(const template_record *tpl)
{
    return tpl->applies(APPLY_THERMOSTAT_TIMER_CONTROL);
}
inline bool REST_template_applyMask_has_groupOnOffMaster(const template_record *tpl)
{
    return tpl->applies(APPLY_GROUP_MASTER);
}
inline bool REST_template_applyMask_has_customNotification(const template_record *tpl)
{
    return tpl->applies(APPLY_CUSTOM_NOTIFICATION);
}
inline bool REST_template_applyMask_has_thermostat_summer_or_holidays(const template_record *tpl)
{
    return tpl->applies(APPLY_ANY_PERIOD);
}
inline bool REST_template_applyMask_has_thermostat(const template_record *tpl)
{
    return tpl->applies(APPLY_ANY_THERMOSTAT);
}
inline bool REST_template_applyMask_has_timer(const template_record *tpl) { return tpl->applies(APPLY_ANY_TIMER); }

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
