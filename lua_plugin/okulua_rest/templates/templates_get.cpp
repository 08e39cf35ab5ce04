// What every view shows of a template or a scenario.
#include "core/template_metadata.h"
#include "okulua_rest/templates/templates.h"

static constexpr named<uint32_t> APPLY_TYPES[] = {
    {"thermostatOnOff", APPLY_THERMOSTAT_SUMMER},
    {"thermostatTemperature", APPLY_THERMOSTAT_TEMPERATURE},
    {"thermostatHoliday", APPLY_THERMOSTAT_HOLIDAYS},
    {"thermostatTimetable", APPLY_THERMOSTAT_TIMER},
    {"relayManual", APPLY_RELAY_MANUAL},
    {"relayAutomatic", APPLY_RELAY_TIMER},
    {"level", APPLY_LEVEL},
    {"dialHelper", APPLY_DIAL_HELPER},
    {"color", APPLY_COLOR},
    {"sunSimulation", APPLY_SUN_SIMULATION},
    {"subTemplates", APPLY_SUB_TEMPLATES},
    {"mainWifi", APPLY_MAIN_WIFI},
    {"guestWifi", APPLY_GUEST_WIFI},
    {"tamControl", APPLY_TAM_CONTROL},
    {"httpRequest", APPLY_HTTP_REQUEST},
    {"timerControl", APPLY_THERMOSTAT_TIMER_CONTROL},
    {"switchMaster", APPLY_GROUP_MASTER},
    {"customNotification", APPLY_CUSTOM_NOTIFICATION},
};

const char *helper_get_string_from_memberType(uint32_t type) { return text_of(MEMBER_TYPES, member_type(type)); }

static member_type member_type_of(const template_record *record)
{
    if (REST_template_applyMask_has_thermostat(record))
        return MEMBERS_THERMOSTAT;
    if (REST_template_has_trigger(record))
        return MEMBERS_TRIGGER;
    if (REST_template_has_blind_units(record))
        return MEMBERS_BLIND;
    if (REST_template_has_valid_applyMask_for_onOff_or_lamp(record))
        return MEMBERS_ON_OFF;
    return REST_template_has_applyMask_without_destinations(record) ? MEMBERS_NONE : MEMBERS_UNKNOWN;
}

static metadata_text known_type(const template_metadata &metadata)
{
    for (const char *type : SCENARIO_TYPES)
        if (metadata.type && metadata.type->view().starts_with(type))
            return *metadata.type;
    return {};
}

metadata_text scenario_type_get(const template_record *record)
{
    return known_type(parse_template_metadata(record->metadata.terminated()));
}

static void set_apply_types(lua_State *L, const template_record *record)
{
    set_list(L, "applyType", [&] {
        for (const auto &type : APPLY_TYPES)
            if (record->applies(type.value))
                append_text(L, type.text);
    });
}

void get_base_template(lua_State *L, const template_record *record)
{
    set_text(L, "UID", record->uid);
    set_text(L, "ain", record->uid);
    set_text(L, "name", record->name);
    REST_BUILD(L, set_apply_types(L, record));
}

void get_base_template_template(lua_State *L, const template_record *record)
{
    set_list(L, "memberUnitUids", [&] {
        for (const template_member &member : record->members())
            append_text(L, member.uid);
    });
    set_bool(L, "isAutoCreated", REST_template_is_autoCreated(record));
    set_text(L, "memberType", helper_get_string_from_memberType(member_type_of(record)));
}

void get_base_template_scenario(lua_State *L, const template_record *record)
{
    constexpr size_t TYPE_SHOWN = 10;
    const template_metadata metadata = parse_template_metadata(record->metadata.terminated());
    set_list(L, "icons", [&] {
        if (metadata.icon)
            append_integer(L, *metadata.icon);
    });
    if (REST_template_is_autoCreated(record))
        set_text(L, "type", text<TYPE_SHOWN + 1>(known_type(metadata).view()));
    set_list(L, "templateUids", [&] {
        for (const template_member &member : record->members())
            if (!member.uid.empty())
                append_text(L, member.uid);
    });
}

void get_configuration_template(lua_State *L, const template_record *record)
{
    REST_BUILD(L, get_configuration_template_availableDestinations(L, record));
    set_integer(L, "delayTime", record->delay);
}
