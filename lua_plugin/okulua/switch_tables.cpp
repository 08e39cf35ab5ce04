// The tables of switches, lamps, blinds and microphones.
#include "core/devices.h"
#include "okulua/lamps.h"
#include "okulua/timers.h"
#include "okulua/unit_tables.h"

constexpr uint8_t NOT_KNOWN = 255;

static void set_timer(lua_State *L, uint32_t id, table_form form)
{
    const timer_mode_table *slots = form.with_timer ? okulua_get_switchable_by_id(id) : nullptr;
    if (slots && lua_push_switch_timer(L, id, *slots, form.compact))
        lua_setfield(L, -2, "Timer");
}

bool lua_push_switch_table(lua_State *L, const switch_record *unit, table_form)
{
    static constexpr simpleonoff_record NO_RELAY{.state = NOT_KNOWN};
    const simpleonoff_record *found = okue_list_get_simpleonoff_by_id(unit->id);
    const simpleonoff_record &relay = found ? *found : NO_RELAY;

    luarest_newtable(L, 6);
    set_integer(L, "ID", unit->id);
    set_integer(L, "SwitchOn", relay.state);
    set_integer(L, "Options", relay.power_on_mode);
    set_table(L, "power_on", 1, [&] { set_integer(L, "onoff", relay.power_on_mode); });
    set_integer(L, "LEDState", unit->led_state);
    set_integer(L, "SwitchLock", relay.lock);
    return true;
}

bool lua_push_simpleonoff(lua_State *L, const simpleonoff_record *unit, table_form form)
{
    luarest_newtable(L, form.compact ? 3 : 5);
    set_integer(L, "State", unit->state);
    set_integer(L, "DeviceLock", unit->lock);
    if (!form.compact) {
        set_integer(L, "ID", unit->id);
        set_integer(L, "Options", unit->power_on_mode);
    }
    set_timer(L, unit->id, form);
    return true;
}

static void set_level(lua_State *L, const level_control_record *unit)
{
    set_integer(L, "level", unit->level);
    set_integer(L, "levelpercentage", unit->percent);
}

bool lua_push_levelcontrol_table(lua_State *L, const level_control_record *unit, table_form form)
{
    luarest_newtable(L, 4);
    set_level(L, unit);
    if (!form.compact) {
        set_integer(L, "ID", unit->id);
        set_table(L, "power_on", 1, [&] { set_integer(L, "levelpercentage", unit->power_on_percent); });
    }
    return true;
}

static void set_color_state(lua_State *L, const color_state &state)
{
    const bool is_hs = state.mode == COLOR_MODE_HS;
    const bool is_temperature = state.mode == COLOR_MODE_TEMPERATURE;
    set_text(L, "current_mode", is_hs ? "hs" : is_temperature ? "temperature" : "");
    set_integer(L, "currentmode", is_hs || is_temperature ? 1 << state.mode : 0);
    if (is_temperature)
        set_integer(L, "temperature", state.temperature());
    if (is_hs) {
        set_integer(L, "hue", state.hue);
        set_integer(L, "saturation", state.saturation);
        set_integer(L, "unmapped_hue", state.unmapped_hue);
        set_integer(L, "unmapped_saturation", state.unmapped_saturation);
    }
}

void set_sunlight_simulation(lua_State *L, uint32_t sunset, uint32_t sunrise)
{
    set_table(L, "sunlight_simulation", 2, [&] {
        set_table(L, "sunset", 1, [&] { set_integer(L, "enabled", sunset); });
        set_table(L, "sunrise", 1, [&] { set_integer(L, "enabled", sunrise); });
    });
}

bool lua_push_color_control(lua_State *L, const color_control_record *unit, table_form form)
{
    constexpr int SHORTEST_WAY = 3;
    const color_state &now = unit->current;
    luarest_newtable(L, 14);
    set_integer(L, "supported_modes", unit->supported_modes);
    set_integer(L, "full_color_supported", okulua_full_color_supported(unit));
    set_color_state(L, now);
    if (now.mode == COLOR_MODE_HS || now.mode == COLOR_MODE_TEMPERATURE)
        set_integer(L, "duration", 0);
    if (now.mode == COLOR_MODE_HS) {
        set_integer(L, "mapped", now.hue != now.unmapped_hue || now.saturation != now.unmapped_saturation);
        set_integer(L, "direction", SHORTEST_WAY);
    }
    if (form.compact)
        return true;

    set_integer(L, "ID", unit->id);
    set_table(L, "power_on", 2, [&] { set_color_state(L, unit->power_on); });
    if (const etsi_unit_record *lamp = okue_list_get_etsiUnit_by_id(unit->id))
        set_sunlight_simulation(L, lamp->sunset_simulation, lamp->sunrise_simulation);
    else if (const group_record *group = okue_list_get_group_by_id(unit->id))
        set_sunlight_simulation(L, group->sunset_simulation, group->sunrise_simulation);
    return true;
}

static void set_blind_details(lua_State *L, const blind_record *unit, const device_record *device,
                              uint8_t end_positions)
{
    set_integer(L, "ID", unit->id);
    set_integer(L, "state", unit->state);
    set_integer(L, "open_end_position_set", (end_positions & END_POSITION_OPEN) != 0);
    set_integer(L, "close_end_position_set", (end_positions & END_POSITION_CLOSED) != 0);
    set_integer(L, "supported_end_position_configuration_modes",
                device->connected() ? unit->supported_end_position_configuration_modes : NOT_KNOWN);
    set_integer(L, "last_direction", unit->last_direction);
    set_integer(L, "cycle_count", unit->cycle_count);
    set_integer(L, "fly_guard_installed", unit->fly_guard_installed);
    set_integer(L, "freeze_protect", unit->freeze_protect);
    set_integer(L, "current_sense", unit->current_sense);
    set_integer(L, "slat_run_time", unit->slat_run_time);
    set_integer(L, "lamellar_mode", unit->lamellar_mode);
    set_integer(L, "out_of_range_behavior", unit->out_of_range_behavior);
    set_integer(L, "rain_behavior", unit->rain_behavior);
    set_integer(L, "openclose_status", unit->openclose_status);
}

bool lua_push_blind(lua_State *L, const blind_record *unit, table_form form)
{
    const device_record *device = okue_list_get_device_by_id(unit->id);
    if (!device)
        return false;
    const level_control_record *level = okue_list_get_level_control_by_id(unit->id);
    const bool is_group = device->has(FUNCTION_GROUP);
    const uint8_t end_positions = is_group ? uint8_t(END_POSITIONS_BOTH) : unit->end_positions_set;
    const uint16_t motion = unit->openclose_status & BLIND_MOTION_BITS;

    luarest_newtable(L, form.compact ? 6 : 23);
    set_integer(L, "all_end_position_set",
                is_group || device->connected() ? end_positions == END_POSITIONS_BOTH : NOT_KNOWN);
    set_integer(L, "motor_direction", unit->motor_direction);
    set_integer(L, "moving", motion == BLIND_CLOSING || motion == BLIND_OPENING);
    set_integer(L, "moving_close_direction", motion == BLIND_CLOSING);
    set_integer(L, "moving_open_direction", motion == BLIND_OPENING);
    if (level)
        set_timer(L, level->id, form);
    if (!form.compact)
        set_blind_details(L, unit, device, end_positions);
    if (!form.compact && level)
        set_level(L, level);
    return true;
}

void set_active_period(lua_State *L, uint16_t start_minute, uint16_t end_minute, short_date start, short_date end)
{
    set_integer(L, "startminuteday", start_minute);
    set_integer(L, "endminuteday", end_minute);
    set_integer(L, "startday", start.day);
    set_integer(L, "startmonth", start.month);
    set_integer(L, "startyear", start.year);
    set_integer(L, "endday", end.day);
    set_integer(L, "endmonth", end.month);
    set_integer(L, "endyear", end.year);
}

bool lua_push_microphone_table(lua_State *L, const micro_record *unit, table_form)
{
    const sound_rule &rule = unit->rule;
    luarest_newtable(L, 2);
    set_integer(L, "ID", unit->id);
    set_table(L, "SwitchSoundEventRule", 9, [&] {
        set_integer(L, "Mode", rule.mode);
        set_integer(L, "Action", rule.action);
        set_integer(L, "SignalIndicator", rule.on_signal);
        set_integer(L, "SignalIntensity", rule.intensity);
        set_integer(L, "SignalDuration", rule.signal_duration);
        set_integer(L, "ActionResetTime", rule.reset_seconds);
        set_integer(L, "LowerFreqBound", rule.lower_frequency);
        set_integer(L, "UpperFreqBound", rule.upper_frequency);
        set_table(L, "date", 9, [&] {
            set_integer(L, "timeenabled", rule.time_enabled);
            set_active_period(L, rule.start_minute, rule.end_minute, rule.start_date, rule.end_date);
        });
    });
    return true;
}
