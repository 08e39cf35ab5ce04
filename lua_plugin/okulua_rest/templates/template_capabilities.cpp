// What templates can do in this home, and what they can act on.
#include "okulua_rest/common/choices.h"
#include "okulua_rest/common/router_settings.h"
#include "okulua_rest/templates/templates.h"
#include "protocol/boxenv.h"

#include <utility>

namespace {

// The two lists of names, which grow side by side. A name may come more than once.
struct offers {
    lua_State *L;
    int apply_types;
    int interfaces;

    void add(std::initializer_list<const char *> types, std::initializer_list<const char *> names) const
    {
        append_all(apply_types, types);
        append_all(interfaces, names);
    }

    void append_all(int list, std::initializer_list<const char *> texts) const
    {
        lua_pushvalue(L, list);
        for (const char *each : texts)
            append_text(L, each);
        lua_pop(L, 1);
    }
};

bool is_dimmable_lamp(const device_record *unit) { return REST_device_is_lamp(unit) && REST_device_is_level(unit); }
bool first(bool &met) { return !std::exchange(met, true); }

// Tells whether there is an onOff unit.
bool offer_for_units(const offers &offer)
{
    bool thermostat = false, on_off = false, level = false, color = false;
    for (const device_record *unit : walk(REST_getcheck_next_unit)) {
        if (REST_device_is_thermostat(unit) && first(thermostat))
            offer.add({"thermostatOnOff", "thermostatTemperature", "thermostatHoliday", "thermostatTimeTable",
                       "timerControl"},
                      {"thermostatInterface"});
        if (REST_device_is_onOff(unit) && first(on_off))
            offer.add({"relayManual", "relayAutomatic"}, {"onOffInterface", "timer"});
        if (REST_device_is_onOff(unit) && REST_device_is_group(unit))
            offer.add({"switchMaster"}, {"groupInterface"});
        if (is_dimmable_lamp(unit) && first(level))
            offer.add({"level"}, {});
        if (REST_device_is_blind(unit) && first(level))
            offer.add({"level", "relayAutomatic"}, {"levelControlInterface", "timer"});
        if (REST_device_is_color(unit) && first(color))
            offer.add({"color"}, {"colorControlInterface"});
    }
    return on_off;
}

bool is_switchable(const device_record *unit) { return REST_device_is_lamp(unit) || REST_device_is_onOff(unit); }

void get_availableDestinations_onOff_color_lampLevel(lua_State *L)
{
    set_unit_choices(L, "lampLevelUnitUids", [](const device_record *unit) {
        return is_switchable(unit) && REST_device_is_level(unit) && !REST_device_is_blind(unit);
    });
    set_unit_choices(L, "colorUnitUids",
                     [](const device_record *unit) { return is_switchable(unit) && REST_device_is_color(unit); });
    set_unit_choices(L, "onOffUnitUids", REST_device_is_onOff);
}

void get_availableDestinations_blindLevelUnitUids(lua_State *L)
{
    set_unit_choices(L, "blindLevelUnitUids", REST_device_is_blind);
}
void get_availableDestinations_triggerUids(lua_State *L) { set_trigger_choices(L, "triggerUids"); }

void get_configuration_template_availableDestinations_relay_color_level(lua_State *L, const template_record *record)
{
    if (REST_template_has_trigger(record))
        return REST_BUILD(L, get_availableDestinations_triggerUids(L));
    if (REST_template_has_blind_units(record))
        return REST_BUILD(L, get_availableDestinations_blindLevelUnitUids(L));

    const bool is_for_lamps = REST_template_has_onOff_units(record) || REST_template_has_lamp_units(record) ||
                              REST_template_has_levelControl_units(record) ||
                              REST_template_has_colorControl_units(record) ||
                              record->applies(APPLY_LEVEL | APPLY_COLOR | APPLY_SUN_SIMULATION | APPLY_GROUP_MASTER);
    if (is_for_lamps || record->applies(APPLY_RELAY_TIMER | APPLY_RELAY_MANUAL))
        REST_BUILD(L, get_availableDestinations_onOff_color_lampLevel(L));
    // Until it has members, a timer may also be for blinds and a switch for triggers.
    if (!is_for_lamps && record->applies(APPLY_RELAY_TIMER))
        REST_BUILD(L, get_availableDestinations_blindLevelUnitUids(L));
    else if (!is_for_lamps && record->applies(APPLY_RELAY_MANUAL))
        REST_BUILD(L, get_availableDestinations_triggerUids(L));
}

} // namespace

void get_configuration_templateCapabilities(lua_State *L)
{
    const int capabilities = lua_gettop(L);
    const offers offer{L, luarest_newtable(L), luarest_newtable(L)};
    lua_pushvalue(L, capabilities);

    const bool has_switch = offer_for_units(offer);
    set_unit_choices(L, "thermostatUnitUids", REST_device_is_thermostat);
    set_unit_choices(L, "onOffUnitUids", REST_device_is_onOff);
    set_unit_choices(L, "lampLevelUnitUids", is_dimmable_lamp);
    set_unit_choices(L, "blindLevelUnitUids", REST_device_is_blind);
    set_unit_choices(L, "colorUnitUids", REST_device_is_color);
    if (set_template_choices(L, "templateUids", [](const template_record *record) {
            return !(REST_template_is_autoCreated(record) && record->applies(APPLY_SUB_TEMPLATES));
        }))
        offer.add({"subTemplates"}, {"scenario"});
    if (set_trigger_choices(L, "triggerUids") && !has_switch)
        offer.add({"relayManual"}, {});
    for ([[maybe_unused]] const trigger_record *trigger : walk(okue_list_get_next_trigger))
        offer.add({}, {"triggerInterface"});
    if (set_answering_machine_list(L, "telephoneAnsweringMachineUids"))
        offer.add({"tamControl"}, {"telephoneAnsweringMachineInterface"});

    const wifi_flags wifi = set_wifi_configured_info(L);
    if (boxenv_config_is("WLAN_GUEST") && wifi.guest)
        offer.add({"guestWifi"}, {"guestWifiInterface"});
    if (boxenv_config_is("WLAN") && wifi.main != decltype(wifi.main){})
        offer.add({"mainWifi"}, {"mainWifiInterface"});
    offer.add({"dialHelper", "httpRequest", "customNotification"},
              {"dialHelperInterface", "httpRequestInterface", "notificationInterface"});

    lua_pop(L, 1);
    luarest_setList(L, capabilities, "interfaces");
    luarest_setList(L, capabilities, "applyTypes");
}

void get_configuration_template_availableDestinations(lua_State *L, const template_record *record)
{
    const auto is_plain = [](const template_record *other) {
        return !REST_template_is_autoCreated(other) && !other->applies(APPLY_SUB_TEMPLATES);
    };
    lua_newtable(L);
    if (REST_template_applyMask_has_thermostat(record))
        REST_BUILD(L, set_unit_choices(L, "thermostatUnitUids", REST_device_is_thermostat));
    if (record->applies(APPLY_SUB_TEMPLATES))
        REST_BUILD(L, set_template_choices(L, "templateUids", is_plain));
    if (record->applies(APPLY_TAM_CONTROL))
        REST_BUILD(L, set_answering_machine_list(L, "telephoneAnsweringMachineUids"));
    get_configuration_template_availableDestinations_relay_color_level(L, record);
    lua_setfield(L, -2, "availableDestinations");
}
