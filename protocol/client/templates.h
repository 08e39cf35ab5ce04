// The client library's calls for templates and presets.
#pragma once

#include "protocol/client.h"
#include "protocol/payloads/lamp.h"
#include "protocol/payloads/switch.h"
#include "protocol/payloads/template.h"
#include "protocol/payloads/thermostat.h"
#include "protocol/payloads/timer.h"

OKU_EXPORT int zel_home_is_pat_preset_template(const template_record *record);
// Fits the step type of `walk` in protocol/client.h, so a range-for can go through the templates
// in this order. The mutex must be held for as long as the records are used.
OKU_EXPORT const template_record *okue_list_get_next_specificTemplate_sortedByName(const template_record *previous);
OKU_EXPORT const preset_record *okue_list_get_preset_by_type(uint32_t type);

// A template's actions are kept in the form of the commands that set them. Each getter gives null
// when the template has no such action.
#define OKUE_TEMPLATE_ACTIONS(X) \
    X(getPayload_plug_relay, on_off_payload, CMD_SWITCH_ON_OFF) \
    X(getPayload_plug_relay_time, timer_payload, CMD_SWITCH_TIMER) \
    X(get_switch_back_timer, switch_back_payload, CMD_SWITCH_BACK_TIMER) \
    X(get_switch_master, master_unit_payload, CMD_MASTER_UNIT) \
    X(getPayload_level, level_payload, CMD_LEVEL) \
    X(getPayload_color, color_payload, CMD_COLOR) \
    X(get_sun_simulation, template_sun_simulation, CMD_SUN_SIMULATION) \
    X(getPayload_hkr_temp, temperatures_payload, CMD_THERMOSTAT_TEMPERATURES) \
    X(getPayload_hkr_temp_dates, periods_payload, CMD_THERMOSTAT_PERIODS) \
    X(getPayload_hkr_action_time, timer_payload, CMD_THERMOSTAT_TIMER) \
    X(get_timer_control, special_mode_payload, CMD_THERMOSTAT_SPECIAL_MODE) \
    X(getDial_helper_target, dial_payload, CMD_DIAL_HELPER) \
    X(get_tam_control, tam_payload, CMD_TAM_CONTROL) \
    X(get_http_request, http_payload, CMD_HTTP_REQUEST) \
    X(get_custom_notification, notification_payload, CMD_CUSTOM_NOTIFICATION)

// The row for getPayload_level becomes `const level_payload
// *okue_specificTemplate_getPayload_level(const template_record *record)`; the command code plays
// no part in the declaration. With C linkage the symbol carries no types, so a wrong payload type
// in a row would still link, and the caller would read the bytes in the wrong layout.
#define OKUE_DECLARE_ACTION(getter, payload, code) \
    OKU_EXPORT const payload *okue_specificTemplate_##getter(const template_record *record);
// The payload type alone does not identify an action: timer_payload serves both the plug's timer
// and the thermostat's.
OKUE_TEMPLATE_ACTIONS(OKUE_DECLARE_ACTION)

OKU_EXPORT const control_record *okue_specificTemplate_getPayload_control(const template_record *record);
