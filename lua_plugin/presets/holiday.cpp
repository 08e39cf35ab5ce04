#include "presets/holiday.h"

#include "presets/building_blocks.h"
#include "protocol/client/thermostat.h"

static bool is_complete(const thermostat_period &period)
{
    const auto known = [](period_moment at) {
        return at.hour != PERIOD_UNSET && at.day != PERIOD_UNSET && at.month != PERIOD_UNSET && at.year != PERIOD_UNSET;
    };
    return period.temperature != TEMPERATURE_UNSET && known(period.start) && known(period.end);
}

holiday_period preset_lua_helper_get_holiday()
{
    holiday_period holiday{.period = unset_period(FIRST_HOLIDAY), .dates_all_equal = true};
    thermostat_period &shared = holiday.period;
    for (const hkr_record *thermostat : walk(okue_list_get_next_hkr)) {
        const thermostat_period &own = thermostat->periods[FIRST_HOLIDAY];
        holiday.thermostat_available = true;
        if (is_complete(own) && !holiday.enabled) {
            shared = {FIRST_HOLIDAY, own.start, own.end, own.temperature};
            holiday.enabled = true;
        }
        if (!is_complete(own) || own.start != shared.start || own.end != shared.end ||
            own.temperature != shared.temperature)
            holiday.dates_all_equal = false;
    }
    holiday.dates_all_equal = holiday.dates_all_equal && holiday.thermostat_available;
    holiday.is_holiday_active = holiday.dates_all_equal && is_hkr_temp_date_active(&shared);
    return holiday;
}

template <class Send> static bool send_to_thermostats(call_site site, Send send)
{
    for (const hkr_record *thermostat : walk(okue_list_get_next_hkr))
        if (!send(thermostat->id))
            return PRESET_FAILS(site, "error sending preset set holiday");
    return true;
}

bool preset_lua_helper_delete_holiday()
{
    periods_payload payload{};
    for (size_t i = 0; i < HOLIDAY_PERIODS; i++)
        payload.add(unset_period(FIRST_HOLIDAY + i));
    if (!send_to_thermostats(HERE, [&](uint32_t id) { return send_command(id, CMD_THERMOSTAT_PERIODS, payload); }))
        return false;
    pause_unlocked(USUAL_PATIENCE.pause_ms);
    return true;
}

bool preset_lua_helper_set_holiday(thermostat_period period)
{
    const bool cleared = preset_lua_helper_delete_holiday(); // if not, the new period is still worth setting
    period.index = FIRST_HOLIDAY;
    const periods_payload payload{.count = 1, .entries = {period}};
    constexpr size_t LENGTH = periods_payload::length_with(1);
    const bool set = send_to_thermostats(
        HERE, [&](uint32_t id) { return send_bytes(id, CMD_THERMOSTAT_PERIODS, &payload, LENGTH); });
    return cleared && set;
}
