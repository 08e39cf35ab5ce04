#include "okulua_rest/units/timer/unit_timer.h"

#include "okulua_rest/common/timer/timer_rows.h"
#include "okulua_rest/common/timer/timer_steps.h"

// Nothing when the record of that kind is missing.
static std::optional<unit_timers> timers_of(const device_record *device, weekly_kind kind)
{
    if (kind == WEEKLY_THERMOSTAT) {
        if (const hkr_record *thermostat = okue_list_get_hkr_by_id(device->id))
            return unit_timers{device, kind, {timer_slot{}, thermostat->weekly}};
    } else if (kind == WEEKLY_BLIND) {
        if (const blind_record *blind = okue_list_get_blind_by_id(device->id))
            return unit_timers{device, kind, blind->timers};
    } else if (const simpleonoff_record *unit = okue_list_get_simpleonoff_by_id(device->id)) {
        return unit_timers{device, kind, unit->timers};
    }
    return std::nullopt;
}

static void get_sun_simulation(lua_State *L, const unit_context &lamp)
{
    static constexpr const char *NAMES[2][2] = {{"disabled", "sunset"}, {"sunrise", "both"}};
    if (const etsi_unit_record *unit = okue_list_get_etsiUnit_by_id(lamp.id()))
        set_text(L, "sunSimulationMode", NAMES[unit->sunrise_simulation != 0][unit->sunset_simulation != 0]);
    else
        luarest_appendError(L, REST_ERR_INTERNAL, "sunSimulation", "no valid unit config found for sunSimulation");
}

static bool has_sun_simulation(const unit_context &unit) { return !unit.is_group && REST_device_is_lamp(unit.device); }

void get_base_unit_timer(lua_State *L, const unit_context &unit)
{
    if (!REST_device_has_timer(unit.device))
        return;
    const weekly_kind kind = REST_device_is_blind(unit.device)        ? WEEKLY_BLIND
                             : REST_device_is_thermostat(unit.device) ? WEEKLY_THERMOSTAT
                                                                      : WEEKLY_ON_OFF;
    lua_newtable(L);
    uint32_t mode_mask = 0;
    if (const auto timers = timers_of(unit.device, kind))
        for (const timer_mode_row &row : TIMER_MODE_ROWS)
            if (timers->has(row.mode))
                REST_BUILD(L, mode_mask |= uint32_t(row.read(L, *timers, row.mode)) << row.mode);

    // Of several active modes, the one with the lowest number is named.
    set_text(L, "timerMode", timer_mode_key(mode_mask ? uint32_t(std::countr_zero(mode_mask)) : TIMER_DISABLED));
    if (has_sun_simulation(unit))
        REST_BUILD(L, get_sun_simulation(L, unit));
    lua_setfield(L, -2, "timer");
}

static rest_result timer_reenable_mode(lua_State *L, const unit_timers &timers, timer_mode mode)
{
    const timer_mode_row *row = unit_timer_row_of(mode); // none for the moon and for what is no mode
    if (!row)
        return luarest_appendError(L, REST_ERR_MISSING, "timerMode", "no valid timerMode for re-enabling timer");
    return row->reenable(L, timers, mode);
}

rest_result put_configuration_timer(lua_State *L, const unit_context &unit)
{
    bool simulation_given = false;
    if (has_sun_simulation(unit))
        REST_TRY(put_configuration_timer_sunSimulationMode(L, unit.device, &simulation_given, nullptr));

    timer_mode selected;
    const rest_result found = put_configuration_timer_timerMode(L, unit.device, &selected,
                                                                simulation_given ? OPTIONAL : REQUIRED, unit.is_group);
    if (found != REST_OK)
        return found == REST_ABSENT ? REST_OK : found;

    weekly_kind kind;
    REST_TRY(get_weekly_action(L, unit.device, &kind));
    const auto timers = timers_of(unit.device, kind);
    if (!timers)
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "timer", "no valid unit for put timer");

    bool done = false;
    for (const timer_mode_row &row : TIMER_MODE_ROWS)
        if (timers->has(row.mode))
            REST_TRY(with_table(L, -1, row.key(), [&] {
                done |= row.mode == selected;
                return row.write(L, timers->target(), row.mode == selected);
            }));
    if (done)
        return REST_OK;
    if (selected == TIMER_DISABLED)
        return timer_disable_all(L, unit.device, timers->slots, TIMER_DISABLED);
    return timer_reenable_mode(L, *timers, selected);
}
