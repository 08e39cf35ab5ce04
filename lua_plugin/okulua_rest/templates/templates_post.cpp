// Reading the "template" object of a creation. Its keys first only decide the applyMask; the timer and
// the interfaces are written once the template exists.
#include "okulua_rest/common/timer/timer.h"
#include "okulua_rest/templates/interfaces/template_interfaces.h"

constexpr const char *KEY = "memberUnitUids";

static constexpr struct unit_kind {
    member_type type;
    bool (*is)(const device_record *);
    const char *plural;
} UNIT_KINDS[] = {
    {MEMBERS_ON_OFF, REST_device_is_onOff, "onOff"},
    {MEMBERS_BLIND, REST_device_is_blind, "blindUnits"},
    {MEMBERS_THERMOSTAT, REST_device_is_thermostat, "thermostats"},
};

// By member_type: a template needs one of these actions.
static constexpr struct {
    uint32_t actions;
    const char *lacking;
} NEEDS[] = {
    {APPLY_DIAL_HELPER | APPLY_GUEST_WIFI | APPLY_HTTP_REQUEST | APPLY_MAIN_WIFI | APPLY_CUSTOM_NOTIFICATION |
         APPLY_TAM_CONTROL,
     "interfaces"},
    {APPLY_RELAY_MANUAL | APPLY_RELAY_TIMER | APPLY_LEVEL | APPLY_COLOR | APPLY_GROUP_MASTER | APPLY_SUN_SIMULATION,
     "interfaces or timer"},
    {APPLY_RELAY_TIMER | APPLY_LEVEL, "interfaces or timer"},
    {APPLY_ANY_THERMOSTAT, "interfaces or timer"},
    {APPLY_RELAY_MANUAL, "triggerInterface"},
};

// The first of these that a request has decides alone.
static constexpr named<uint32_t> SOLE_INTERFACES[] = {
    {"dialHelperInterface", APPLY_DIAL_HELPER},
    {"guestWifiInterface", APPLY_GUEST_WIFI},
    {"httpRequestInterface", APPLY_HTTP_REQUEST},
    {"mainWifiInterface", APPLY_MAIN_WIFI},
    {"notificationInterface", APPLY_CUSTOM_NOTIFICATION},
    {"telephoneAnsweringMachineInterface", APPLY_TAM_CONTROL},
    {"triggerInterface", APPLY_RELAY_MANUAL},
};
static constexpr named<uint32_t> UNIT_INTERFACES[] = {
    {"levelControlInterface", APPLY_LEVEL},
    {"colorControlInterface", APPLY_RELAY_MANUAL | APPLY_COLOR},
    {"groupInterface", APPLY_GROUP_MASTER},
    {"onOffInterface", APPLY_RELAY_MANUAL},
};

static rest_result report_misfit(lua_State *L, member_type found)
{
    return luarest_appendError(L, REST_ERR_INVALID_CONFIG, KEY,
                               "provided members are %s-UIDs and do not fit set memberType",
                               text_of(MEMBER_TYPES, found));
}

static rest_result check_next_unit(lua_State *L, const char *uid, const device_record **last)
{
    const device_record *unit = REST_getcheck_unit_by_ain(uid);
    if (!unit)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY, "'%s' does not belong to a valid unit/trigger", uid);
    for (const unit_kind &kind : UNIT_KINDS)
        if (kind.is(*last) && !kind.is(unit))
            return luarest_appendError(
                L, REST_ERR_CONFLICT, KEY,
                "provided memberUnitUids-array contains mixture of %s and other units, which is not allowed",
                kind.plural);
    *last = unit;
    return REST_OK;
}

static rest_result read_members(lua_State *L, member_type type, template_data *data)
{
    const size_t count = length_with_holes(L);
    if (count > template_create_form::MEMBERS_IN_PAYLOAD)
        return luarest_appendError(L, REST_ERR_TOO_MANY, KEY, "too many memberUnits provided for template");

    const device_record *last_unit = nullptr;
    bool has_trigger = false;
    for (size_t n = 1; n <= count; n++) {
        char uid[sizeof(uid_text)];
        REST_TRY(read_list_text(L, KEY, n, uid, sizeof uid));
        if (last_unit && has_trigger)
            return luarest_appendError(L, REST_ERR_CONFLICT, KEY,
                                       "array contains mixture of triggers and units which is not allowed");
        if (okue_list_get_trigger_by_ident(uid))
            has_trigger = true;
        else
            REST_TRY(check_next_unit(L, uid, &last_unit));
        data->add_member(uid);
    }

    if (has_trigger && type != MEMBERS_TRIGGER)
        return report_misfit(L, MEMBERS_TRIGGER);
    for (const unit_kind &kind : UNIT_KINDS)
        if (kind.is(last_unit) && type != kind.type)
            return report_misfit(L, kind.type);
    return REST_OK;
}

static rest_result add_sun_simulation(lua_State *L, member_type type, uint64_t *actions)
{
    static constexpr named<bool> KEYWORDS[] = {{"disabled", true}, {"both", true}, {"sunrise", true}, {"sunset", true}};
    char keyword[12];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, keyword, "sunSimulationMode") != REST_OK)
        return REST_OK;
    if (type != MEMBERS_ON_OFF)
        return luarest_appendError(L, REST_ERR_CONFLICT, "sunSimulationMode",
                                   "memberType '%s' does not allow for sunSimulation (only onOff)",
                                   text_of(MEMBER_TYPES, type));
    if (value_of_prefix(KEYWORDS, keyword))
        *actions |= APPLY_SUN_SIMULATION;
    return REST_OK;
}

static rest_result add_timer_actions(lua_State *L, member_type type, uint64_t *actions)
{
    if (type == MEMBERS_TRIGGER || type == MEMBERS_NONE)
        return luarest_appendError(L, REST_ERR_CONFLICT, "timer",
                                   "configured memberType '%s' does not allow for 'timer' to be set",
                                   text_of(MEMBER_TYPES, type));
    REST_TRY(add_sun_simulation(L, type, actions));

    char keyword[12];
    if (luarest_get_string_from_table(L, REQUIRED, -1, keyword, "timerMode") != REST_OK)
        return luarest_appendError(L, REST_ERR_MISSING, "timer", "when setting timer, 'timerMode' is mandatory");
    const auto mode = timer_mode_named(keyword, false);
    if (!mode || mode == TIMER_CALENDAR)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "timerMode", "'%s' is not a valid timerMode", keyword);
    if (type == MEMBERS_BLIND && timer_mode_needs_switch(*mode))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "timerMode",
                                   "memberType is set to 'blind', which only allows for  'astronomic', 'daily', "
                                   "'once', 'weekly' or 'disabled' timerMode)");
    if (type == MEMBERS_THERMOSTAT && mode != TIMER_WEEKLY && mode != TIMER_DISABLED)
        return luarest_appendError(
            L, REST_ERR_INVALID_VALUE, "timerMode",
            "memberType is set to 'thermostat' which only allows for 'weekly' or 'disabled' timerMode");
    *actions |= type == MEMBERS_THERMOSTAT ? APPLY_THERMOSTAT_TIMER : APPLY_RELAY_TIMER;
    return REST_OK;
}

static rest_result add_thermostat_actions(lua_State *L, uint64_t *actions)
{
    char mode[24];
    if (luarest_get_string_from_table(L, REQUIRED, -1, mode, "mode") != REST_OK)
        return luarest_appendError(L, REST_ERR_MISSING, "thermostatInterface.mode", "thermostat mode not found");
    const uint32_t of_mode = thermostat_mode_actions(L, mode);
    *actions |= of_mode;
    return of_mode != 0 ? REST_OK : REST_ERR_INVALID_VALUE;
}

static rest_result add_interface_actions(lua_State *L, member_type type, uint64_t *actions)
{
    const auto add_if_given = [&](const named<uint32_t> &interface) {
        return with_table(L, -1, interface.text, [&] { return *actions |= interface.value, REST_OK; }) == REST_OK;
    };
    if (std::any_of(std::begin(SOLE_INTERFACES), std::end(SOLE_INTERFACES), add_if_given))
        return REST_OK;
    if (const rest_result result =
            with_table(L, -1, "thermostatInterface", [&] { return add_thermostat_actions(L, actions); });
        result != REST_ABSENT)
        return result;
    for (const auto &interface : UNIT_INTERFACES)
        if (add_if_given(interface) && interface.value == APPLY_LEVEL && type == MEMBERS_BLIND)
            break;
    return REST_OK;
}

static rest_result read_template(lua_State *L, template_data *data)
{
    if (bool automatic;
        luarest_get_bool_from_table(L, OPTIONAL, -1, &automatic, "isAutoCreated") == REST_OK && automatic)
        data->flags = TEMPLATE_AUTO_CREATED;
    char keyword[12];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, keyword, "memberType"));
    const auto type = value_of_prefix(MEMBER_TYPES, keyword);
    if (!type)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "memberType", "'%s' is not a valid memberType", keyword);

    REST_TRY(with_table(L, -1, KEY, [&] { return read_members(L, *type, data); }));
    if (type == MEMBERS_TRIGGER && data->members.count == 0)
        return luarest_appendError(
            L, REST_ERR_MISSING, "memberType",
            "memberType is set to 'trigger', setting at least one trigger as member of the template is mandatory");
    if (type == MEMBERS_NONE && data->members.count > 0)
        return luarest_appendError(L, REST_ERR_CONFLICT, "memberType",
                                   "memberType is set to 'none', setting memberUnitUids is not allowed");

    REST_TRY(with_table(L, -1, "timer", [&] { return add_timer_actions(L, *type, &data->apply_mask); }));
    REST_TRY(with_table(L, -1, "interfaces", [&] { return add_interface_actions(L, *type, &data->apply_mask); }));
    if (data->apply_mask == 0)
        return luarest_appendError(L, REST_ERR_MISSING, "template",
                                   "neither 'timer' nor 'interfaces' table was provided");
    if (!(data->apply_mask & NEEDS[*type].actions))
        return luarest_appendError(L, REST_ERR_CONFLICT, "interfaces",
                                   "memberType is set to '%s', but no valid %s found", text_of(MEMBER_TYPES, *type),
                                   NEEDS[*type].lacking);
    return REST_OK;
}

rest_result post_configuration_template_template(lua_State *L, template_data *data)
{
    REST_TRY(read_template(L, data));
    REST_TRY(post_configuration_template_create(L, data));
    action_writer writer{okue_list_get_specificTemplate_by_id(data->id), okue_list_get_device_by_id(data->id)};
    if (!writer.record || !writer.device)
        return luarest_appendError(L, REST_ERR_INTERNAL, "template", "creation of template failed");

    if (!rest_failed(put_template_actions(L, writer)))
        return REST_OK;
    send_okue_template_disconnect(L, data->id);
    return REST_ERR_INVALID_CONFIG;
}
