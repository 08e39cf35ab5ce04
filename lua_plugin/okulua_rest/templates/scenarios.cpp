// Reading the "scenario" object of a request.
#include "okulua_rest/templates/templates.h"

#include <cstdio>

// Turns the "scenario" object of a request into template_data, for a new scenario or an edited
// one. The member templates come first and then the icon, which is stored with the scenario type
// as a small JSON text. Creating requires templateUids and ends by passing the data to
// post_configuration_template_create. Editing only fills the data and takes the type from the
// existing record.
rest_result report_too_many_templates(lua_State *L)
{
    return luarest_appendError(L, REST_ERR_TOO_MANY, "memberUnitUids", "too many templateUids provided for scenario");
}

// The limit comes in as room because creating and editing allow different payload forms, each with
// its own constant.
static rest_result put_post_configuration_template_scenario_templateUids(lua_State *L, template_data *data, size_t room)
{
    const size_t count = length_with_holes(L);
    if (count > room)
        return report_too_many_templates(L);
    if (count == 0)
        return luarest_appendError(L, REST_ERR_NEEDS_MEMBER, "scenario.templateUids",
                                   "scenario needs at least one templateUid assigned to it");

    // Reset only after the count has been checked; the given list then replaces the earlier
    // members instead of extending them.
    data->members.count = 0;
    for (size_t n = 1; n <= count; n++) {
        char uid[sizeof(uid_text)];
        REST_TRY(read_list_text(L, "templateUids", n, uid, sizeof uid));
        if (!okue_list_get_specificTemplate_by_ain(uid))
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "templateUids",
                                       "provided templateUid %s does not belong to a valid template", uid);
        data->add_member(uid);
    }
    return REST_OK;
}

static void set_metadata(template_data *data, const char *type, int icon)
{
    char json[2 * sizeof(metadata_text)];
    // Icon 0 stands for no icon, and the key is then left out. Type "coming" with icon 5 is stored
    // with both keys.
    if (icon != 0)
        snprintf(json, sizeof json, R"({"type":"%s","icon":%d})", type, icon);
    else
        snprintf(json, sizeof json, R"({"type":"%s"})", type);
    data->metadata = json;
}

static rest_result put_post_configuration_template_scenario_icons(lua_State *L, template_data *data, const char *type)
{
    if (lua_objlen(L, -1) > 1)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "icons", "too many icons provided for scenario");
    lua_rawgeti(L, -1, 1);
    const auto icon = lua_type(L, -1) == LUA_TNUMBER ? number_to_rounded_word(L, -1) : 0;
    // Popped before the check, so both ways out leave the stack as it was.
    lua_pop(L, 1);
    if (!icon)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "icons", "out of range");
    set_metadata(data, type, int32_t(*icon));
    return REST_OK;
}

rest_result post_configuration_template_scenario(lua_State *L, template_data *data)
{
    const rest_result members = with_table(L, -1, "templateUids", [&] {
        return put_post_configuration_template_scenario_templateUids(L, data, template_create_form::MEMBERS_IN_PAYLOAD);
    });
    if (members == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, "templateUids", "no templateUids array found for scenario");
    REST_TRY(members);

    // The default applies only when no type is given: a request that names "generic" itself is
    // refused below.
    char type[16] = "generic";
    if (luarest_get_string_from_table(L, OPTIONAL, -1, type, "type") == REST_OK) {
        if (strcmp(type, "coming") != 0 && strcmp(type, "leaving") != 0)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "type", "'%s' is not a valid scenario type", type);
        data->flags = TEMPLATE_AUTO_CREATED; // only such a scenario shows its type
    }
    // Written without an icon first, so a scenario sent without icons still has its type stored.
    // The icons step overwrites it with the same type.
    set_metadata(data, type, 0);
    REST_TRY(with_table(L, -1, "icons", [&] { return put_post_configuration_template_scenario_icons(L, data, type); }));
    data->apply_mask = APPLY_SUB_TEMPLATES;
    return post_configuration_template_create(L, data);
}

rest_result put_configuration_template_scenario(lua_State *L, const template_record *record, template_data *data)
{
    // Unlike on creation, a missing list is not reported as an error of its own here.
    REST_TRY(with_table(L, -1, "templateUids", [&] {
        return put_post_configuration_template_scenario_templateUids(L, data, template_edit_form::MEMBERS_IN_PAYLOAD);
    }));
    // The metadata is rewritten as a whole, so the type is read back from the record to keep it
    // when the icon changes.
    return with_table(L, -1, "icons", [&] {
        return put_post_configuration_template_scenario_icons(L, data, scenario_type_get(record).terminated());
    });
}
