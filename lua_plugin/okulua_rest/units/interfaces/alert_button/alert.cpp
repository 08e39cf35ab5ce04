// "alertInterface": contacts, detectors, and the alarm of a blind.
#include "okulua_rest/units/interfaces/alert_button/alert_button.h"

constexpr uint32_t ALERT_QUIET = 0;
constexpr uint32_t ALERT_HIGHEST = 3; // a state above it counts as no alert
constexpr uint32_t ALERT_BLIND_OBSTACLE = 2;

static constexpr action_kind ALERT{.interface_key = "alertInterface",
                                   .noun = "alert",
                                   .no_memory = "alertPayload init failed",
                                   .allowBlinds = false,
                                   .can_toggle = false};

static constexpr named<uint32_t> ALERTS_BY_UNIT_TYPE[] = {
    {"open", UNIT_TYPE_DOOR_CONTACT},
    {"open", UNIT_TYPE_WINDOW_CONTACT},
    {"motion", UNIT_TYPE_MOTION},
    {"smoke", UNIT_TYPE_SMOKE},
    {"gas", UNIT_TYPE_GAS},
    {"flood", UNIT_TYPE_FLOOD},
    {"glassBreak", UNIT_TYPE_GLASS_BREAK},
    {"vibration", UNIT_TYPE_VIBRATION},
};

// Null for a blind's alert that has no name.
static const char *alert_name(const alert_record *alert)
{
    const etsi_unit_record *unit = okue_list_get_etsiUnit_by_id(alert->id);
    if (alert->state == ALERT_QUIET)
        return unit && unit->is_contact() ? "closed" : "none";
    if (alert->state > ALERT_HIGHEST)
        return "none";
    if (unit && unit->unit_type == UNIT_TYPE_BLIND)
        return alert->state & ALERT_BLIND_OBSTACLE ? "obstacle" : nullptr;
    return unit ? text_of(ALERTS_BY_UNIT_TYPE, unit->unit_type, "alert") : "alert";
}

static void set_alerts(lua_State *L, const alert_record *alert)
{
    set_list(L, "alerts", [&] {
        if (const char *name = alert_name(alert))
            append_text(L, name);
    });
}

static void get_base_alertInterface(lua_State *L, const alert_record *alert)
{
    REST_BUILD(L, set_alerts(L, alert));
    set_time(L, "lastAlertTime", alert->last_event_time);
}

static void get_configuration_alertInterface(lua_State *L, const device_record *unit, const alert_record *alert)
{
    get_configuration_switchAction(L, HERE, ALERT, unit, alert->config);
    if (REST_device_is_windowSensor(unit))
        REST_BUILD(L, get_configuration_thermostats(L, unit));
}

static bool is_configurable(const unit_context &unit)
{
    return unit.configuration && !unit.is_group && !REST_device_is_blind(unit.device);
}

void get_alertInterface(lua_State *L, const unit_context &unit)
{
    const alert_record *alert = okue_list_get_alert_by_id(unit.id());
    luarest_newtable(L, 3);
    set_interface_state(L, unit, alert);
    if (alert)
        REST_BUILD(L, get_base_alertInterface(L, alert));
    if (alert && is_configurable(unit))
        REST_BUILD(L, get_configuration_alertInterface(L, unit.device, alert));
    lua_setfield(L, -2, ALERT.interface_key);
}

rest_result put_alertInterface(lua_State *L, const unit_context &unit)
{
    if (!is_configurable(unit))
        return REST_OK;
    REST_TRY(put_configuration_switchAction(L, ALERT, unit.device, okue_list_get_alert_by_id(unit.id())));
    return REST_device_is_windowSensor(unit.device) ? put_configuration_thermostats(L, unit.device) : REST_OK;
}
