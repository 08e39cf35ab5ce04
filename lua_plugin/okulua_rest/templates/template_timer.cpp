// A template's timer. It uses the units' timer code, with the template's device record for the unit.
#include "okulua_rest/common/timer/sun_events.h"
#include "okulua_rest/common/timer/timer_rows.h"
#include "okulua_rest/templates/templates.h"
#include "protocol/payloads/sun_simulation.h"

// These add the stored timer's object to the table on top, and give the mode that is active.
static uint32_t get_template_timer_weekly(lua_State *L, const timer_payload *timer, weekly_kind kind)
{
    const bool in_use = timer && timer->mode == TIMER_WEEKLY && timer->state != TIMER_STATE_OFF && timer->count > 0;
    return in_use && set_timer_weekly(L, timer->entries(), kind) ? TIMER_WEEKLY : TIMER_DISABLED;
}

static uint32_t get_template_timer_astronomic(lua_State *L, const timer_payload *timer)
{
    const sun_events events = set_sunEvents_from_relayTimes(timer);
    const call_site site = HERE;
    set_table(L, "astronomic", [&] { set_location_and_sun_events(L, site, events); });
    return events.sunrise.enabled || events.sunset.enabled ? TIMER_ASTRONOMIC : TIMER_DISABLED;
}

static uint32_t get_switching_timer(lua_State *L, const template_record *record)
{
    const timer_payload *timer = okue_specificTemplate_getPayload_plug_relay_time(record);
    if (!timer || timer->mode > TIMER_ASTRONOMIC)
        return TIMER_DISABLED;
    if (timer->mode == TIMER_WEEKLY)
        return get_template_timer_weekly(L, timer,
                                         REST_template_has_blind_units(record) ? WEEKLY_BLIND : WEEKLY_ON_OFF);
    if (timer->mode == TIMER_ASTRONOMIC)
        return get_template_timer_astronomic(L, timer);
    if (timer->count == 0)
        return TIMER_DISABLED;
    set_timer_object(L, timer_mode(timer->mode.get()), timer->entries());
    return timer->mode;
}

static const char *sun_simulation_name(const template_sun_simulation &sun)
{
    if (sun.sunrise == SIMULATION_ON)
        return sun.sunset == SIMULATION_ON ? "both" : "sunrise";
    if (sun.sunset == SIMULATION_ON || sun.sunset == SIMULATION_ONCE)
        return sun.sunset == SIMULATION_ON ? "sunset" : "sunsetOnce";
    return sun.sunrise == SIMULATION_ONCE ? "sunriseOnce" : "disabled";
}

void get_configuration_template_template_timer(lua_State *L, const template_record *record)
{
    if (record->applies(APPLY_THERMOSTAT_TIMER)) {
        set_text(L, "timerMode",
                 timer_mode_key(get_template_timer_weekly(L, okue_specificTemplate_getPayload_hkr_action_time(record),
                                                          WEEKLY_THERMOSTAT)));
    } else if (record->applies(APPLY_RELAY_TIMER)) {
        const uint32_t mode = get_switching_timer(L, record);
        const control_item *countdown = countdown_of(record);
        set_text(L, "timerMode",
                 timer_mode_key(countdown && set_timer_countdown(L, countdown) ? uint32_t(TIMER_COUNTDOWN) : mode));
    }
    if (const template_sun_simulation *sun = okue_specificTemplate_get_sun_simulation(record);
        sun && record->applies(APPLY_SUN_SIMULATION))
        set_text(L, "sunSimulationMode", sun_simulation_name(*sun));
}

static rest_result set_template_timer_applyMask(action_writer &writer)
{
    writer.written |= REST_device_is_thermostat(writer.device) ? APPLY_THERMOSTAT_TIMER : APPLY_RELAY_TIMER;
    return REST_OK;
}

static rest_result put_configuration_template_timer_disable(lua_State *L, action_writer &writer)
{
    const command_code code = REST_device_is_thermostat(writer.device) ? CMD_THERMOSTAT_TIMER : CMD_SWITCH_TIMER;
    REST_TRY(report_sent(L, send_command(writer.device->id, code, timer_payload{}), "timer template disable", "timer"));
    return set_template_timer_applyMask(writer);
}

static rest_result disable_timer_and_countdown(lua_State *L, action_writer &writer)
{
    REST_TRY(put_configuration_template_timer_disable(L, writer));
    return timer_set_countdown(L, writer.device, SWITCH_OFF, 0);
}

// Applies the mode's object on top. REST_ABSENT for a mode that a template cannot have.
static rest_result put_mode(lua_State *L, action_writer &writer, timer_mode mode, weekly_kind kind)
{
    const timer_mode_row *row = template_timer_row_of(mode);
    if (!row)
        return REST_ABSENT;
    REST_TRY(row->write(L, timer_target(writer.device, kind, writer.record), true));
    return row->templates == REPLACES_TEMPLATE_TIMER ? put_configuration_template_timer_disable(L, writer) : REST_OK;
}

rest_result put_configuration_template_timer(lua_State *L, action_writer &writer)
{
    bool sun_given = false;
    if (REST_template_has_valid_applyMask_for_onOff_or_lamp(writer.record)) {
        const template_sun_simulation *stored = okue_specificTemplate_get_sun_simulation(writer.record);
        uint32_t settings = stored ? stored->sunrise | stored->sunset : 0;
        REST_TRY(put_configuration_timer_sunSimulationMode(L, writer.device, &sun_given, &settings));
        if (settings != SIMULATION_OFF)
            writer.written |= APPLY_SUN_SIMULATION;
        if (settings == SIMULATION_ONCE)
            return disable_timer_and_countdown(L, writer);
    }

    timer_mode mode = TIMER_DISABLED;
    const rest_result found =
        put_configuration_timer_timerMode(L, writer.device, &mode, sun_given ? OPTIONAL : REQUIRED, false);
    if (found == REST_ABSENT)
        return writer.record->applies(APPLY_RELAY_TIMER | APPLY_THERMOSTAT_TIMER) ? set_template_timer_applyMask(writer)
                                                                                  : REST_OK;
    REST_TRY(found);
    if (mode == TIMER_DISABLED)
        return disable_timer_and_countdown(L, writer);

    weekly_kind kind;
    REST_TRY(get_weekly_action(L, writer.device, &kind));
    const rest_result result = with_table(L, -1, timer_mode_key(mode), [&] { return put_mode(L, writer, mode, kind); });
    if (result == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, "timer",
                                   "missing timer configuration payload for timerMode '%s'",
                                   get_timerMode_string(mode));
    REST_TRY(result);
    return set_template_timer_applyMask(writer);
}
