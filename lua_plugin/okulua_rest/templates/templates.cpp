// The handlers of the template resource.
#include "okulua_rest/templates/templates.h"

#include "core/template_ids.h"
#include "okulua_rest/common/names.h"

constexpr const char *NOT_FOUND = "no valid template found for given UID";
constexpr uint32_t MAX_DELAY = 604801;

// A preset's templates can be written here, but are never shown.
static const template_record *shown_template(const char *uid)
{
    const template_record *record = okue_list_get_specificTemplate_by_ain(uid);
    return record && !zel_home_is_pat_preset_template(record) ? record : nullptr;
}

static const template_record *next_shown_template(const template_record *record)
{
    do
        record = okue_list_get_next_specificTemplate(record);
    while (record && zel_home_is_pat_preset_template(record));
    return record;
}

static void build_template(lua_State *L, call_site site, const template_record *record, rest_view view)
{
    run_builder(L, site, [&] { get_base_template(L, record); });
    if (view == CONFIGURATION)
        run_builder(L, site, [&] { get_configuration_template(L, record); });
    if (REST_template_applyMask_has_subTemplates(record))
        return set_checked_table(L, site, "scenario", [&] { get_base_template_scenario(L, record); });
    set_checked_table(L, site, "template", [&] {
        get_base_template_template(L, record);
        if (view == CONFIGURATION)
            get_configuration_template_template(L, record);
    });
}

static rest_result respond_with_template(lua_State *L, call_site site, rest_view view)
{
    const template_record *record = addressed_record(L, shown_template, NOT_FOUND);
    if (!record)
        return REST_ERR_NOT_FOUND;
    begin_object(L, site);
    build_template(L, site, record, view);
    return respond_with_object(L);
}

rest_result pGet_overviewTemplate(lua_State *L) { return respond_with_template(L, HERE, OVERVIEW); }
rest_result pGet_configurationTemplate(lua_State *L) { return respond_with_template(L, HERE, CONFIGURATION); }

rest_result pGet_overviewTemplates(lua_State *L)
{
    constexpr int KEYS = 5;
    const call_site site = HERE;
    return respond_with_long_list(L, site, "template", next_shown_template, KEYS,
                                  [&](const template_record *record) { build_template(L, site, record, OVERVIEW); });
}

rest_result pGet_configurationTemplateCapabilities(lua_State *L)
{
    begin_object(L, HERE);
    REST_BUILD(L, get_configuration_templateCapabilities(L));
    return respond_with_object(L);
}

static rest_result check_template_name_for_duplicate(lua_State *L, const char *name)
{
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if (record->name.equals_cut(name))
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "name", "template with name '%s' already exists",
                                       name);
    return REST_OK;
}

static rest_result put_post_configuration_template_delayTime(lua_State *L, template_data *data)
{
    uint32_t delay;
    if (luarest_get_uint32_t_from_table(L, OPTIONAL, REQUEST, &delay, "delayTime") != REST_OK)
        return REST_OK;
    if (delay > MAX_DELAY)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "delayTime", "template.delayTime out of range (0 .. %d)",
                                   int(MAX_DELAY));
    data->members.delay = delay;
    return REST_OK;
}

static rest_result report_not_sent(lua_State *L, const char *field)
{
    return luarest_appendError(L, REST_ERR_INTERNAL, field, "send template payload error");
}

rest_result pPut_configurationTemplate(lua_State *L)
{
    REST_TRY(require_master(L, "template", "template edit"));
    const template_record *record = addressed_record(L, okue_list_get_specificTemplate_by_ain, NOT_FOUND);
    if (!record)
        return REST_ERR_NOT_FOUND;
    const device_record *device = okue_list_get_device_by_ain(record->uid.terminated());
    if (!device)
        return luarest_appendError(L, REST_ERR_INTERNAL, "UID", "valid specificTemplate but no device");

    if (name_buffer name;
        luarest_get_string_from_table(L, OPTIONAL, REQUEST, name, "name") == REST_OK && !record->name.equals_cut(name))
        REST_TRY(check_template_name_for_duplicate(L, name));
    REST_TRY(put_configuration_name(L, device));

    auto *data = call_alloc<template_data>();
    if (!data)
        return luarest_appendError(L, REST_ERR_INTERNAL, "template", "templateData memory error");
    set_template_data_from_old_config(record, data);
    REST_TRY(put_post_configuration_template_delayTime(L, data));
    const bool is_scenario = REST_template_applyMask_has_subTemplates(record);
    REST_TRY(with_table(L, REQUEST, is_scenario ? "scenario" : "template", [&] {
        return is_scenario ? put_configuration_template_scenario(L, record, data)
                           : put_configuration_template_template(L, record, data, device);
    }));

    // The command interface can give a template more members than this form carries.
    if (data->members.count > template_edit_form::MEMBERS_IN_PAYLOAD)
        return is_scenario ? report_too_many_templates(L) : report_too_many_members(L, record);
    return send_template_edit(*data) ? REST_OK : report_not_sent(L, "template");
}

rest_result pPost_overviewTemplate(lua_State *L)
{
    bool apply = false;
    if (luarest_getUID(L))
        REST_TRY(luarest_get_bool_from_table(L, REQUIRED, REQUEST, &apply, "triggerEvent"));
    const template_record *record = addressed_record(L, okue_list_get_specificTemplate_by_ain, NOT_FOUND);
    if (!record)
        return REST_ERR_NOT_FOUND;
    if (!apply)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "triggerEvent", "no valid triggerEvent");
    return send_command(record->id, CMD_TEMPLATE, template_apply_form{.uid = record->uid.view()})
               ? REST_OK
               : report_not_sent(L, "triggerEvent");
}

rest_result post_configuration_template_create(lua_State *L, template_data *data)
{
    data->id = get_free_template_id();
    if (data->id == 0)
        return luarest_appendError(L, REST_ERR_INTERNAL, "template", "no valid free id for template '%s' found",
                                   data->name.terminated());
    if (!send_template_create(*data))
        return report_not_sent(L, "template");
    if (wait_for_template(data->id) == 0)
        return luarest_appendError(
            L, REST_ERR_INTERNAL_STATE, "template",
            "internal timeout, template creation could not be finished in time and may be incomplete");
    return REST_OK;
}

static rest_result check_post_payload_for_valid_table_combination(lua_State *L)
{
    const auto has = [&](const char *key) { return with_table(L, REQUEST, key, [] { return REST_OK; }) == REST_OK; };
    if (has("scenario") && has("template"))
        return luarest_appendError(L, REST_ERR_INCONSISTENT, "template/scenario",
                                   "providing both 'scenario' & 'template' is not permitted");
    if (!has("scenario") && !has("template"))
        return luarest_appendError(L, REST_ERR_MISSING, "template/scenario",
                                   "providing one of 'scenario'/'template' is required");
    return REST_OK;
}

rest_result pPost_configurationTemplate(lua_State *L)
{
    REST_TRY(require_master(L, "template", "template create"));
    auto *data = call_alloc<template_data>();
    if (!data)
        return luarest_appendError(L, REST_ERR_INTERNAL, "templates", "memory error");

    name_buffer name;
    REST_TRY(set_post_name_from_payload(L, name));
    REST_TRY(check_template_name_for_duplicate(L, name));
    data->name = name;
    REST_TRY(put_post_configuration_template_delayTime(L, data));
    REST_TRY(check_post_payload_for_valid_table_combination(L));
    REST_TRY(with_table(L, REQUEST, "scenario", [&] { return post_configuration_template_scenario(L, data); }));
    REST_TRY(with_table(L, REQUEST, "template", [&] { return post_configuration_template_template(L, data); }));

    const template_record *record = okue_list_get_specificTemplate_by_id(data->id);
    if (!record)
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, nullptr,
                                   "new template uid could not be found, template creation may be incomplete");
    return respond_with_text(L, "UID", record->uid);
}

rest_result send_okue_template_disconnect(lua_State *L, uint32_t id)
{
    return report_sent(L, send_template_delete(id), nullptr, "delete template");
}

rest_result pDelete_configurationTemplate(lua_State *L)
{
    REST_TRY(require_master(L, "template", "template delete"));
    const template_record *record = addressed_record(L, okue_list_get_specificTemplate_by_ain, NOT_FOUND);
    return record ? send_okue_template_disconnect(L, record->id) : REST_ERR_NOT_FOUND;
}
