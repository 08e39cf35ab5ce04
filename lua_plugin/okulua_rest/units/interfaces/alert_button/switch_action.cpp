// The configuration of an alert or a button as a whole, and what it does to the units that it switches.
#include "core/timers.h"
#include "okulua_rest/common/control_modes.h"
#include "okulua_rest/units/interfaces/alert_button/alert_button.h"

static constexpr named<uint32_t> DURATIONS[] = {
    {"permanent", DURATION_PERMANENT}, {"sensor", DURATION_SENSOR}, {"toggleBack", DURATION_TOGGLE_BACK}};

static bool offers(const action_kind &kind, uint32_t state) { return state != SWITCH_TOGGLE || kind.can_toggle; }

static void set_control(lua_State *L, const action_kind &kind, const switch_action_settings &settings)
{
    const uint32_t state = settings.switchToState;
    set_text(L, "controlMode", offers(kind, state) ? text_of(CONTROL_MODES, state) : "unknown");
    if (state >= SWITCH_TOGGLE)
        return;

    const uint32_t timeout = settings.switchActionTimeout;
    const bool never_back = settings.switchAction == DURATION_TOGGLE_BACK && timeout == 0;
    set_table(L, "switchDuration", [&] {
        set_text(L, "mode", never_back ? "permanent" : text_of(DURATIONS, settings.switchAction));
        if (timeout != 0)
            set_integer(L, "toggleBackTime", timeout);
    });
}

void get_configuration_switchAction(lua_State *L, call_site site, const action_kind &kind, const device_record *unit,
                                    const switch_action_config &config)
{
    bool switches_units = false;
    run_builder(L, site, [&] { get_configuration_activePeriod(L, config); });
    run_builder(L, site, [&] { switches_units = get_configuration_destination(L, unit, config); });
    run_builder(L, site, [&] { get_configuration_availableTemplates(L); });
    run_builder(L, site, [&] { get_configuration_availableUnits(L, kind.allowBlinds); });
    if (switches_units)
        run_builder(L, site, [&] { set_control(L, kind, config.settings); });
}

static rest_result read_controlMode(lua_State *L, const action_kind &kind, switch_action_settings *settings)
{
    char name[8];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, "controlMode") != REST_OK)
        return REST_OK;
    const auto state = value_of(CONTROL_MODES, name);
    if (!state || !offers(kind, *state))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "controlMode", "'%s' is not a valid %s.controlMode", name,
                                   kind.interface_key);
    settings->switchToState = *state;
    return REST_OK;
}

static rest_result read_toggleBackTime(lua_State *L, be<uint32_t> *timeout)
{
    const auto in_range = [](uint32_t time) { return time >= 1 && time <= MINUTES_PER_DAY; };
    uint32_t time = *timeout;
    const presence need = in_range(time) ? OPTIONAL : REQUIRED;
    if (luarest_get_uint32_t_from_table(L, need, -1, &time, "toggleBackTime") == REST_MISSING)
        return luarest_appendError(L, REST_ERR_MISSING, "switchDuration.toggleBackTime",
                                   "no valid toggleBackTime is configured, please provide one");
    if (!in_range(time))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "switchDuration.toggleBackTime",
                                   "toggleBackTime out of range (1 .. 1440)");
    *timeout = time;
    return REST_OK;
}

static rest_result read_switchDuration(lua_State *L, const action_kind &kind, switch_action_settings *settings)
{
    char name[12];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, "mode"));
    const auto duration = value_of(DURATIONS, name);
    if (!duration)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "switchDuration.mode",
                                   "'%s' is not a valid %s.switchDuration.mode", name, kind.interface_key);
    settings->switchAction = *duration;
    if (duration == DURATION_TOGGLE_BACK)
        return read_toggleBackTime(L, &settings->switchActionTimeout);
    settings->switchActionTimeout = 0;
    return REST_OK;
}

static rest_result read_control(lua_State *L, const action_kind &kind, switch_action_settings *settings)
{
    rest_result result = read_controlMode(L, kind, settings);
    if (kind.can_toggle && settings->switchToState == SWITCH_TOGGLE) {
        settings->switchAction = DURATION_PERMANENT;
        settings->switchActionTimeout = 0;
    } else {
        result |= with_table(L, -1, "switchDuration", [&] { return read_switchDuration(L, kind, settings); });
    }
    return result;
}

// A destination that is gone keeps its slot, with an empty UID.
static void set_payload_from_alert_switch_config(const switch_action_config &config, switch_action_payload *payload)
{
    payload->settings = config.settings;
    payload->endmonth = config.endmonth;
    payload->endday = config.endday;
    payload->sun = config.sun;
    for (size_t i = 0; i < payload->childrenCount; i++)
        if (const device_record *device = okue_list_get_device_by_id(config.childrenids[i]))
            payload->destinations()[i] = device->ain.view();
}

rest_result put_configuration_switchAction(lua_State *L, const action_kind &kind, const device_record *unit,
                                           const action_unit_record *record)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, kind.interface_key, "no valid %s-object", kind.noun);
    if (!record)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, kind.interface_key, "not a valid %s unit", kind.noun);
    switch_action_payload *payload = new_switch_action_payload(record->config.destination_ids().size());
    if (!payload)
        return luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "%s", kind.no_memory);
    set_payload_from_alert_switch_config(record->config, payload);
    destination_mode mode = set_destinationMode_from_payload(payload);

    // In this order, so that "disabled" overrides the mode of an active period in the same request.
    rest_result result = REST_OK;
    result |= put_configuration_activePeriod(L, payload);
    result |= put_configuration_destinationMode(L, &mode, &payload->settings.switchMode);
    result |= put_configuration_destinationUids(L, mode, &payload, kind.allowBlinds);
    if (mode == DESTINATIONS_TEMPLATES)
        payload->switch_on_for_good();
    if (mode == DESTINATIONS_UNITS)
        result |= read_control(L, kind, &payload->settings);
    REST_TRY(result);
    return report_sent(L, send_bytes(unit->id, CMD_SWITCH_ACTION_CONFIG, payload, payload->length()), nullptr,
                       kind.noun);
}
