// Which interfaces a template has, and the order in which they are read and written.
#include "okulua_rest/templates/interfaces/template_interfaces.h"

#include <algorithm>
#include <array>
#include <string_view>

static bool is_switching(const template_record *record)
{
    return REST_template_has_valid_applyMask_for_onOff_or_lamp(record);
}

static bool may_have_color(const template_record *record)
{
    return REST_template_has_onOff_units(record) || REST_template_has_lamp_units(record) || is_switching(record);
}

static bool may_switch(const template_record *record)
{
    return may_have_color(record) || REST_template_has_blind_units(record);
}

static bool may_dim(const template_record *record)
{
    return is_switching(record) || REST_template_has_blind_units(record);
}

// The wireless networks and the trigger share one action.
static bool has_relay_manual(const template_record *record)
{
    return record->applies(APPLY_GUEST_WIFI | APPLY_MAIN_WIFI) || REST_template_has_trigger(record);
}

// A template's interfaces, in the order in which they are read. An interface is read when `shown` holds. A writer
// refuses a template for which `writable`, or else `shown`, does not hold; the switching ones take more templates than
// show them.
struct template_interface {
    const char *key;
    bool (*shown)(const template_record *);
    interface_reader *read;
    const char *reader_name;
    interface_writer *write;
    const char *refusal_field;
    const char *refusal; // one %s, for the template's UID
    bool (*writable)(const template_record *) = nullptr;
    apply_action action{}; // handed to the writer
};

// The first four exclude each other.
constexpr size_t ALTERNATIVES = 4;
#define READER(name) name, #name
static constexpr template_interface INTERFACES[] = {
    {"onOffInterface", is_switching, READER(get_configuration_template_onOffInterface),
     put_configuration_template_onOffInterface, "template.interfaces.onOffInterface",
     "template %s is not allowed to have a onOffInterface", may_switch},
    {"guestWifiInterface", REST_template_applyMask_has_guest_wifi,
     READER(get_configuration_template_relayManualInterface), put_configuration_template_relayManualInterface,
     "template->interfaces", "template '%s' is not allowed to have a mainWifi-, guestWifi- or triggerInterface",
     has_relay_manual, APPLY_GUEST_WIFI},
    {"mainWifiInterface", REST_template_applyMask_has_main_wifi,
     READER(get_configuration_template_relayManualInterface), put_configuration_template_relayManualInterface,
     "template->interfaces", "template '%s' is not allowed to have a mainWifi-, guestWifi- or triggerInterface",
     has_relay_manual, APPLY_MAIN_WIFI},
    {"triggerInterface", REST_template_has_trigger, READER(get_configuration_template_relayManualInterface),
     put_configuration_template_relayManualInterface, "template->interfaces",
     "template '%s' is not allowed to have a mainWifi-, guestWifi- or triggerInterface", has_relay_manual,
     APPLY_RELAY_MANUAL},
    {"levelControlInterface", may_dim, READER(get_configuration_template_levelControlInterface),
     put_configuration_template_levelControlInterface, "template->interfaces->levelControlInterface",
     "template %s is not allowed to have a levelControlInterface", may_switch},
    {"colorControlInterface", is_switching, READER(get_configuration_template_colorControlInterface),
     put_configuration_template_colorControlInterface, "template->interfaces->colorControlInterface",
     "template %s is not allowed to have a colorControlInterface", may_have_color},
    {"thermostatInterface", REST_template_applyMask_has_thermostat,
     READER(get_configuration_template_thermostatInterface), put_configuration_template_thermostatInterface,
     "template->interfaces->thermostatInterface", "template '%s' is not allowed to have a thermostatInterface"},
    {"telephoneAnsweringMachineInterface", REST_template_applyMask_has_tamControl,
     READER(get_configuration_template_telephoneAnsweringMachineInterface),
     put_configuration_template_telephoneAnsweringMachineInterface,
     "template->interfaces->telephoneAnweringMachineInterface",
     "template '%s' is not allowed to have a telephoneAnweringMachineInterface"},
    {"notificationInterface", REST_template_applyMask_has_customNotification,
     READER(get_configuration_template_notificationInterface), put_configuration_template_notificationInterface,
     "template->interfaces->notificationInterface", "template '%s' is not allowed to have a notificationInterface"},
    {"httpRequestInterface", REST_template_applyMask_has_httpRequest,
     READER(get_configuration_template_httpRequestInterface), put_configuration_template_httpRequestInterface,
     "template->interfaces->httpRequestInterface", "template '%s' is not allowed to have a httpRequestInterface"},
    {"groupInterface", REST_template_has_onOffGroup, READER(get_configuration_template_groupInterface),
     put_configuration_template_groupInterface, "template->interfaces->groupInterface",
     "template %s is not allowed to have a groupInterface, as it has no onOff-group"},
    {"dialHelperInterface", REST_template_applyMask_has_dialHelper,
     READER(get_configuration_template_dialHelperInterface), put_configuration_template_dialHelperInterface,
     "template->interfaces->dialHelperInterface", "template %s is not allowed to have a dialHelperInterface"},
};
#undef READER

// Writing takes the interfaces in the order of their keys.
static constexpr auto WRITING_ORDER = [] {
    std::array<const template_interface *, std::size(INTERFACES)> order{};
    for (size_t i = 0; i < order.size(); i++)
        order[i] = &INTERFACES[i];
    std::sort(order.begin(), order.end(), [](const template_interface *a, const template_interface *b) {
        return std::string_view(a->key) < std::string_view(b->key);
    });
    return order;
}();

rest_result report_for_template(lua_State *L, const action_writer &writer, rest_result code, const char *field,
                                const char *format)
{
    return luarest_appendError(L, code, field, format, writer.record->uid.terminated());
}

static void get_configuration_template_template_interfaces(lua_State *L, const template_record *record)
{
    for (size_t i = 0; i < std::size(INTERFACES); i++) {
        const template_interface &reader = INTERFACES[i];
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

static rest_result write_interface(lua_State *L, action_writer &writer, const template_interface &interface)
{
    if (!(interface.writable ? interface.writable : interface.shown)(writer.record))
        return report_for_template(L, writer, REST_ERR_INVALID_CONFIG, interface.refusal_field, interface.refusal);
    return interface.write(L, writer, interface.action);
}

static rest_result put_configuration_template_template_interfaces(lua_State *L, action_writer &writer)
{
    for (const template_interface *interface : WRITING_ORDER)
        REST_TRY(with_table(L, -1, interface->key, [&] { return write_interface(L, writer, *interface); }));
    return REST_OK;
}

rest_result put_template_actions(lua_State *L, action_writer &writer)
{
    REST_TRY(with_table(L, -1, "timer", [&] { return put_configuration_template_template_timer(L, writer); }));
    return with_table(L, -1, "interfaces", [&] { return put_configuration_template_template_interfaces(L, writer); });
}
