// Which interfaces a template has, and the order in which they are read and written.
#include "okulua_rest/templates/interfaces/template_interfaces.h"

static bool is_switching(const template_record *record)
{
    return REST_template_has_valid_applyMask_for_onOff_or_lamp(record);
}

// The first four exclude each other.
constexpr size_t ALTERNATIVES = 4;
static constexpr struct {
    const char *key;
    bool (*shown)(const template_record *);
    interface_reader *read;
    const char *reader_name;
} READERS[] = {
#define READER(name) name, #name
    {"onOffInterface", is_switching, READER(get_configuration_template_onOffInterface)},
    {"guestWifiInterface", REST_template_applyMask_has_guest_wifi,
     READER(get_configuration_template_relayManualInterface)},
    {"mainWifiInterface", REST_template_applyMask_has_main_wifi,
     READER(get_configuration_template_relayManualInterface)},
    {"triggerInterface", REST_template_has_trigger, READER(get_configuration_template_relayManualInterface)},
    {"levelControlInterface",
     [](const template_record *record) { return is_switching(record) || REST_template_has_blind_units(record); },
     READER(get_configuration_template_levelControlInterface)},
    {"colorControlInterface", is_switching, READER(get_configuration_template_colorControlInterface)},
    {"thermostatInterface", REST_template_applyMask_has_thermostat,
     READER(get_configuration_template_thermostatInterface)},
    {"telephoneAnsweringMachineInterface", REST_template_applyMask_has_tamControl,
     READER(get_configuration_template_telephoneAnsweringMachineInterface)},
    {"notificationInterface", REST_template_applyMask_has_customNotification,
     READER(get_configuration_template_notificationInterface)},
    {"httpRequestInterface", REST_template_applyMask_has_httpRequest,
     READER(get_configuration_template_httpRequestInterface)},
    {"groupInterface", REST_template_has_onOffGroup, READER(get_configuration_template_groupInterface)},
    {"dialHelperInterface", REST_template_applyMask_has_dialHelper,
     READER(get_configuration_template_dialHelperInterface)},
};

template <apply_action action> static rest_result put_relay(lua_State *L, action_writer &writer)
{
    return put_configuration_template_relayManualInterface(L, writer, action);
}

static constexpr named<interface_writer *> WRITERS[] = {
    {"colorControlInterface", put_configuration_template_colorControlInterface},
    {"dialHelperInterface", put_configuration_template_dialHelperInterface},
    {"groupInterface", put_configuration_template_groupInterface},
    {"guestWifiInterface", put_relay<APPLY_GUEST_WIFI>},
    {"httpRequestInterface", put_configuration_template_httpRequestInterface},
    {"levelControlInterface", put_configuration_template_levelControlInterface},
    {"mainWifiInterface", put_relay<APPLY_MAIN_WIFI>},
    {"notificationInterface", put_configuration_template_notificationInterface},
    {"onOffInterface", put_configuration_template_onOffInterface},
    {"telephoneAnsweringMachineInterface", put_configuration_template_telephoneAnsweringMachineInterface},
    {"thermostatInterface", put_configuration_template_thermostatInterface},
    {"triggerInterface", put_relay<APPLY_RELAY_MANUAL>},
};

rest_result report_for_template(lua_State *L, const action_writer &writer, rest_result code, const char *field,
                                const char *format)
{
    return luarest_appendError(L, code, field, format, writer.record->uid.terminated());
}

static void get_configuration_template_template_interfaces(lua_State *L, const template_record *record)
{
    for (size_t i = 0; i < std::size(READERS); i++) {
        const auto &reader = READERS[i];
        if (!reader.shown(record))
            continue;
        REST_BUILD(L, set_checked_table(L, HERE_AS(reader.reader_name), reader.key, [&] { reader.read(L, record); }));
        i = std::max(i, ALTERNATIVES - 1);
    }
}

void get_configuration_template_template(lua_State *L, const template_record *record)
{
    set_checked_table(L, HERE, "interfaces", [&] { get_configuration_template_template_interfaces(L, record); });
    if (REST_template_applyMask_has_timer(record))
        set_checked_table(L, HERE_AS("get_configuration_template_template_timer"), "timer",
                          [&] { get_configuration_template_template_timer(L, record); });
}

static rest_result put_configuration_template_template_timer(lua_State *L, action_writer &writer)
{
    const template_record *record = writer.record;
    if (REST_template_has_trigger(record))
        return report_for_template(
            L, writer, REST_ERR_INCONSISTENT, "template.timer",
            "template '%s' has a trigger interface and is therefore not allowed to have a timer");
    if (!REST_template_applyMask_has_thermostat(record) && !is_switching(record) &&
        !REST_template_has_blind_units(record))
        return report_for_template(L, writer, REST_ERR_INCONSISTENT, "template.timer",
                                   "template '%s' is not allowed to have a timer");
    return put_configuration_template_timer(L, writer);
}

static rest_result put_configuration_template_template_interfaces(lua_State *L, action_writer &writer)
{
    for (const auto &interface : WRITERS)
        REST_TRY(with_table(L, -1, interface.text, [&] { return interface.value(L, writer); }));
    return REST_OK;
}

rest_result put_template_actions(lua_State *L, action_writer &writer)
{
    REST_TRY(with_table(L, -1, "timer", [&] { return put_configuration_template_template_timer(L, writer); }));
    return with_table(L, -1, "interfaces", [&] { return put_configuration_template_template_interfaces(L, writer); });
}
