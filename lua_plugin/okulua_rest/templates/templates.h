// The REST resource "templates", of which a scenario is one whose members are templates.
#pragma once

#include "core/templates.h"
#include "okulua_rest/common/rest.h"

enum member_type : uint32_t {
    MEMBERS_NONE,
    MEMBERS_ON_OFF,
    MEMBERS_BLIND,
    MEMBERS_THERMOSTAT,
    MEMBERS_TRIGGER,
    MEMBERS_UNKNOWN
};
inline constexpr named<member_type> MEMBER_TYPES[] = {
    {"none", MEMBERS_NONE},       {"onOff", MEMBERS_ON_OFF},
    {"blind", MEMBERS_BLIND},     {"thermostat", MEMBERS_THERMOSTAT},
    {"trigger", MEMBERS_TRIGGER},
};
OKU_EXPORT const char *helper_get_string_from_memberType(uint32_t type);

// Builders: each adds keys to the table on top.
void get_base_template(lua_State *L, const template_record *record);
void get_base_template_template(lua_State *L, const template_record *record);
void get_base_template_scenario(lua_State *L, const template_record *record);
void get_configuration_template(lua_State *L, const template_record *record);
void get_configuration_template_template(lua_State *L, const template_record *record);
void get_configuration_template_template_timer(lua_State *L, const template_record *record);
void get_configuration_template_availableDestinations(lua_State *L, const template_record *record);
void get_configuration_templateCapabilities(lua_State *L);

// The type in a scenario's metadata; empty when it has none that we know.
metadata_text scenario_type_get(const template_record *record);

// The writing of a template's timer and interfaces, each of which is sent at once.
struct action_writer {
    const template_record *record;
    const device_record *device;
    uint32_t written; // the apply_action bits of what was accepted
};

// Each reads the request's object on top.
rest_result put_template_actions(lua_State *L, action_writer &writer); // "template"
rest_result put_configuration_template_timer(lua_State *L, action_writer &writer);
rest_result put_configuration_template_template(lua_State *L, const template_record *record, template_data *data,
                                                const device_record *device);
rest_result post_configuration_template_template(lua_State *L, template_data *data);
rest_result put_configuration_template_scenario(lua_State *L, const template_record *record, template_data *data);
rest_result post_configuration_template_scenario(lua_State *L, template_data *data);

// Chooses the id, sends the template and waits for it.
rest_result post_configuration_template_create(lua_State *L, template_data *data);
rest_result send_okue_template_disconnect(lua_State *L, uint32_t id);

// The error for more members than an edit can carry.
rest_result report_too_many_members(lua_State *L, const template_record *record);
rest_result report_too_many_templates(lua_State *L);
