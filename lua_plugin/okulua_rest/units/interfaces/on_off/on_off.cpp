// The onOff interface: the switch of a socket, a lamp or a group, with its lock and its LED.
#include "okulua_rest/common/device_lock.h"
#include "okulua_rest/units/interfaces.h"
#include "okulua_rest/units/interfaces/on_off/settings.h"
#include "protocol/payloads/switch.h"

static constexpr named<uint8_t> OUTLET_FAULTS[] = {{"overcurrent", SWITCH_OVERCURRENT},
                                                   {"relayStuck", SWITCH_RELAY_STUCK}};

static const switch_record *button_led_of(const device_record *unit)
{
    return REST_device_is_qw318n(unit) ? nullptr : okue_list_get_switch_by_id(unit->id);
}

static void get_base_onOffInterface(lua_State *L, const unit_context &unit, const simpleonoff_record *relay)
{
    const bool is_outlet = REST_device_is_zelPlugSocket(unit.device) && !unit.is_group;
    if (is_outlet)
        set_text(L, "outletState", text_of(OUTLET_FAULTS, relay->state, "valid"));
    if (!is_outlet || relay->state <= SWITCH_ON)
        set_bool(L, "active", relay->state != SWITCH_OFF);
    if (!unit.is_group)
        REST_BUILD(L, get_base_deviceLock(L, unit.device, relay->lock, unit.configuration));
}

static void get_configuration_buttonLedEnabled(lua_State *L, const device_record *unit)
{
    const switch_record *led = button_led_of(unit);
    if (led && (led->led_state == LED_ON || led->led_state == LED_OFF))
        set_bool(L, "buttonLedEnabled", led->led_state == LED_ON);
}

static void get_configuration_onOffInterface(lua_State *L, const device_record *unit, const simpleonoff_record *relay)
{
    REST_BUILD(L, get_configuration_powerOnBehaviour(L, unit, relay));
    REST_BUILD(L, get_configuration_buttonLedEnabled(L, unit));
    REST_BUILD(L, get_configuration_standbyAutoTurnOff(L, unit));
    REST_BUILD(L, get_configuration_autoTurnOff(L, unit));
    REST_BUILD(L, get_configuration_noiseControl(L, unit));
}

void get_onOffInterface(lua_State *L, const unit_context &unit)
{
    const simpleonoff_record *relay = okue_list_get_simpleonoff_by_id(unit.id());
    luarest_newtable(L, 5);
    set_interface_state(L, unit, relay);
    if (relay)
        REST_BUILD(L, get_base_onOffInterface(L, unit, relay));
    if (relay && unit.configuration && !unit.is_group)
        REST_BUILD(L, get_configuration_onOffInterface(L, unit.device, relay));
    lua_setfield(L, -2, "onOffInterface");
}

static rest_result put_onOffInterface_active(lua_State *L, uint32_t id, presence need)
{
    bool active;
    if (luarest_get_bool_from_table(L, need, -1, &active, "active") != REST_OK)
        return REST_OK;
    return report_sent(L, send_command(id, CMD_SWITCH_ON_OFF, on_off_payload{.state = active}), nullptr, "onOff");
}

static rest_result put_configuration_lockedDevice(lua_State *L, const device_record *unit, uint32_t current)
{
    const lock_request request = read_lock_request(L);
    if (request.local.has_value() && !REST_device_is_zelPlugSocket(unit))
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "lockedDeviceLocalEnabled",
                                   "unit does not support lockedDevice feature");
    const uint32_t lock = request.applied_to(current);
    if (lock == current)
        return REST_OK;
    return report_sent(L, send_command(unit, CMD_SWITCH_LOCK, lock_payload{.lock = lock}), nullptr,
                       "onOff.lockedDeviceEnabled");
}

static rest_result put_configuration_buttonLedEnabled(lua_State *L, const device_record *unit)
{
    bool enabled;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "buttonLedEnabled") != REST_OK)
        return REST_OK;
    const switch_record *led = button_led_of(unit);
    if (!led)
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "buttonLedEnabled",
                                   "onOff.buttonLedEnabled not available");

    const uint32_t state = enabled ? LED_ON : LED_OFF;
    if (state == led->led_state)
        return REST_OK;
    return report_sent(L, send_command(unit, CMD_SWITCH_LED, led_payload{.state = state}), nullptr,
                       "onOff.buttonLedEnabled");
}

rest_result put_onOffInterface(lua_State *L, const unit_context &unit)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "onOffInterface", "no valid onOff-object");
    const simpleonoff_record *relay = okue_list_get_simpleonoff_by_id(unit.id());
    if (!relay)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "UID", "not a valid onOff unit");

    REST_TRY(put_onOffInterface_active(L, unit.id(), unit.configuration ? OPTIONAL : REQUIRED));
    if (!unit.configuration || unit.is_group)
        return REST_OK;

    const device_record *device = unit.device;
    REST_TRY(put_configuration_lockedDevice(L, device, relay->lock));
    REST_TRY(with_table(L, -1, "powerOnBehaviour",
                        [&] { return put_configuration_powerOnBehaviour(L, device, relay->power_on_mode); }));
    REST_TRY(put_configuration_buttonLedEnabled(L, device));
    REST_TRY(with_table(L, -1, "standbyAutoTurnOff", [&] { return put_configuration_standbyAutoTurnOff(L, device); }));
    REST_TRY(with_table(L, -1, "autoTurnOff", [&] { return put_configuration_autoTurnOff(L, device); }));
    REST_TRY(with_table(L, -1, "noiseControl", [&] { return put_configuration_noiseControl(L, device); }));
    return REST_OK;
}
