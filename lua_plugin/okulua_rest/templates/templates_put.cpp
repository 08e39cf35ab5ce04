// Reading the "template" object of an edit.
#include "okulua_rest/templates/templates.h"

constexpr const char *KEY = "memberUnitUids";

rest_result report_too_many_members(lua_State *L, const template_record *record)
{
    return luarest_appendError(L, REST_ERR_TOO_MANY, KEY, "too many memberUnits provided for template -%s-",
                               record->uid.terminated());
}

static bool fits(const device_record *unit, const template_record *record)
{
    return (REST_device_is_thermostat(unit) && REST_template_applyMask_has_thermostat(record)) ||
           ((REST_device_is_lamp(unit) || REST_device_is_onOff(unit)) &&
            REST_template_has_valid_applyMask_for_onOff_or_lamp(record)) ||
           (REST_device_is_blind(unit) && record->applies(APPLY_RELAY_TIMER | APPLY_LEVEL));
}

static rest_result check_unit(lua_State *L, const template_record *record, const char *uid,
                              const device_record **previous)
{
    const device_record *unit = REST_getcheck_unit_by_ain(uid);
    if (!unit)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                   "provided memberUnitUid %s does not belong to a valid unit", uid);
    if (!fits(unit, record))
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, KEY,
                                   "provided memberUnitUid %s does not fit applyType of template %s", uid,
                                   record->uid.terminated());
    if (*previous && REST_device_is_blind(*previous) != REST_device_is_blind(unit))
        return luarest_appendError(
            L, REST_ERR_CONFLICT, KEY,
            "provided memberUnitUids-array contains mixture of blindUnits and onOff-/lampUnits, which is not allowed");
    *previous = unit;
    return REST_OK;
}

static rest_result read_members(lua_State *L, const template_record *record, template_data *data)
{
    const size_t count = length_with_holes(L);
    const bool of_triggers = REST_template_has_trigger(record);
    if (count > template_edit_form::MEMBERS_IN_PAYLOAD)
        return report_too_many_members(L, record);
    if (REST_template_has_applyMask_without_destinations(record) || record->applies(APPLY_SUB_TEMPLATES))
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "template.memberUnitUids",
                                   "applyType of template %s is not allowed memberUnits", record->uid.terminated());
    if (count == 0 && of_triggers)
        return luarest_appendError(
            L, REST_ERR_NEEDS_MEMBER, "template.memberUnitUids",
            "template %s is a trigger template, and needs at least one triggerUid assigned to it",
            record->uid.terminated());

    const device_record *previous = nullptr;
    data->members.count = 0;
    for (size_t n = 1; n <= count; n++) {
        char uid[sizeof(uid_text)];
        REST_TRY(read_list_text(L, KEY, n, uid, sizeof uid));
        if (!of_triggers)
            REST_TRY(check_unit(L, record, uid, &previous));
        else if (!okue_list_get_trigger_by_ident(uid))
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                       "provided memberUnitUid %s does not belong to a valid trigger", uid);
        data->add_member(uid);
    }
    return REST_OK;
}

rest_result put_configuration_template_template(lua_State *L, const template_record *record, template_data *data,
                                                const device_record *device)
{
    REST_TRY(with_table(L, -1, KEY, [&] { return read_members(L, record, data); }));
    if (data->members.count > template_edit_form::MEMBERS_IN_PAYLOAD)
        return report_too_many_members(L, record);

    action_writer writer{record, device};
    REST_TRY(put_template_actions(L, writer));
    if (writer.written != 0)
        data->apply_mask = writer.written;
    return REST_OK;
}
