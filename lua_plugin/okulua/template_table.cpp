// The Lua table of a template.
#include "core/templates.h"
#include "okulua/templates.h"
#include "okulua/thermostat_table.h"
#include "okulua/timers.h"
#include "okulua/unit_tables.h"

static void set_children(lua_State *L, const template_record *record)
{
    const auto set_idents = [&](const char *key, auto belongs) {
        set_table(L, key, [&] {
            for (const template_member &member : record->members())
                if (belongs(member.uid.view()))
                    append_text(L, member.uid);
        });
    };
    set_table(L, "ChildDeviceIDs", [&] {
        for (const template_member &member : record->members())
            append_integer(L, member.id);
    });
    set_idents("ChildTemplateIdents", [](std::string_view uid) { return uid.starts_with("tmp"); });
    set_idents("ChildTriggerIdents", [](std::string_view uid) { return uid.starts_with("trg"); });
    set_idents("ChildDeviceIdents",
               [](std::string_view uid) { return !uid.starts_with("tmp") && !uid.starts_with("trg"); });
}

// The last stored period with that index; without one, a made-up period that is not set.
static thermostat_period period_numbered(const periods_payload *dates, uint32_t index)
{
    thermostat_period found{.start = {1, 1, 1, 1}, .end = {2, 1, 1, 1}, .temperature = TEMPERATURE_UNSET};
    for (size_t i = 0; i < std::min<size_t>(dates->count, dates->entries.size()); i++)
        if (dates->entries[i].index == index)
            found = dates->entries[i];
    return found;
}

static void set_periods(lua_State *L, const periods_payload *dates)
{
    set_table(L, "Holidays", [&] {
        for (uint32_t index = 1; index <= HOLIDAY_PERIODS; index++)
            append_table(L, [&] { set_holiday(L, period_numbered(dates, index)); });
    });
    set_table(L, "Summertime", [&] {
        const thermostat_period summer = period_numbered(dates, SUMMER_PERIOD);
        set_summer_dates(L, summer);
        set_integer(L, "enabled", summer.is_set());
    });
}

static void set_timer(lua_State *L, const timer_payload &timer, const char *type)
{
    lua_push_timer_entry_list(L, timer);
    lua_setfield(L, -2, "Timer");
    set_text(L, "TimerType", type);
}

static void set_thermostat_action(lua_State *L, const template_record *record)
{
    const temperatures_payload *temperatures = okue_specificTemplate_getPayload_hkr_temp(record);
    const periods_payload *dates = okue_specificTemplate_getPayload_hkr_temp_dates(record);
    const timer_payload *timer = okue_specificTemplate_getPayload_hkr_action_time(record);
    if (!temperatures && !dates && !timer)
        return;
    set_table(L, "HKR", [&] {
        if (temperatures) {
            set_integer(L, "TSOLL", temperatures->set_point);
            set_integer(L, "TSOLLShiftBy", temperatures->shift);
            set_integer(L, "Heiztemp", temperatures->comfort);
            set_integer(L, "Absenktemp", temperatures->reduced);
        }
        if (dates)
            set_periods(L, dates);
        if (timer && timer->mode <= TIMER_WEEKLY)
            set_timer(L, *timer, time_table_names[timer->mode]);
    });
}

static void set_switch_action(lua_State *L, const template_record *record)
{
    const on_off_payload *relay = okue_specificTemplate_getPayload_plug_relay(record);
    const timer_payload *timer = okue_specificTemplate_getPayload_plug_relay_time(record);
    const switch_back_payload *switch_back = okue_specificTemplate_get_switch_back_timer(record);
    const control_item *countdown = countdown_of(record);
    if (!relay && !timer && !countdown)
        return;
    set_table(L, "Switch", [&] {
        if (relay)
            set_integer(L, "SwitchOn", relay->state);
        if (timer && timer->mode < TIMER_MODE_SLOTS)
            set_timer(L, *timer, timer->state == 0 && timer->count == 0 ? "" : time_table_names[timer->mode]);
        set_table(L, "CountdownRule", [&] { set_countdown_rule(L, countdown); });
        set_integer(L, "SwitchBackTimerMinutes", switch_back ? switch_back->minutes.get() : 0);
    });
}

static void set_color(lua_State *L, const color_payload &color)
{
    set_integer(L, "supported_modes", 1 << COLOR_MODE_HS | 1 << COLOR_MODE_TEMPERATURE);
    set_integer(L, "transitiontime", color.duration);
    set_text(L, "current_mode",
             color.mode == COLOR_MODE_HS            ? "hs"
             : color.mode == COLOR_MODE_TEMPERATURE ? "temperature"
                                                    : "");
    set_integer(L, "currentmode", color.mode < 32 ? 1u << color.mode : 0);
    if (color.mode == COLOR_MODE_TEMPERATURE)
        set_integer(L, "temperature", color.value);
    if (color.mode == COLOR_MODE_HS) {
        set_integer(L, "hue", color.value);
        set_integer(L, "saturation", color.saturation);
        set_integer(L, "direction", color.hs_mode);
    }
}

static void set_lamp_actions(lua_State *L, const template_record *record)
{
    const template_sun_simulation *stored_sun = okue_specificTemplate_get_sun_simulation(record);
    const template_sun_simulation sun = stored_sun ? *stored_sun : template_sun_simulation{};
    if (const level_payload *level = okue_specificTemplate_getPayload_level(record))
        set_table(L, "LevelControl", [&] {
            set_integer(L, "Level", level->value);
            set_integer(L, "Type", level->mode);
            if (level->mode == LEVEL_PERCENT || level->mode == LEVEL_RAISE || level->mode == LEVEL_LOWER)
                set_integer(L, "levelPercentage", level->value);
        });
    if (const color_payload *color = okue_specificTemplate_getPayload_color(record))
        set_table(L, "ColorControl", [&] {
            set_color(L, *color);
            set_sunlight_simulation(L, uint16_t(sun.sunset), uint16_t(sun.sunrise));
        });
    if (stored_sun)
        set_sunlight_simulation(L, uint16_t(sun.sunset), uint16_t(sun.sunrise));
}

static void set_communication_actions(lua_State *L, const template_record *record)
{
    if (const dial_payload *dial = okue_specificTemplate_getDial_helper_target(record))
        set_table(L, "DialHelper", [&] {
            set_text(L, "Number", dial->destination);
            set_text(L, "Description", dial->message);
        });
    if (const tam_payload *tam = okue_specificTemplate_get_tam_control(record))
        set_table(L, "TamControl", [&] {
            set_integer(L, "TamBitmask", tam->machines);
            set_integer(L, "State", tam->enabled);
        });
    if (const http_payload *http = okue_specificTemplate_get_http_request(record))
        set_table(L, "HttpRequest", [&] {
            set_integer(L, "method", uint16_t(http->method));
            set_text(L, "url", http->url);
            set_text(L, "headers", http->header);
            set_text(L, "body", http->body);
        });
    if (const notification_payload *notification = okue_specificTemplate_get_custom_notification(record))
        set_table(L, "CustomNotification", [&] {
            set_text(L, "Mail", notification->recipient);
            set_text(L, "Subject", notification->subject);
            set_text(L, "Text", notification->message);
            set_number(L, "NotifyBitmask", notification->channels);
        });
}

static void set_actions(lua_State *L, const template_record *record)
{
    set_thermostat_action(L, record);
    set_switch_action(L, record);
    set_lamp_actions(L, record);
    set_communication_actions(L, record);
    if (const special_mode_payload *special = okue_specificTemplate_get_timer_control(record))
        set_table(L, "TimerControl", [&] {
            set_integer(L, "Mode", special->mode);
            set_integer(L, "EndTimeTimestamp", special->time);
            if (special->mode == OVERRIDE_FOR || special->mode == OVERRIDE_UNTIL)
                set_integer(L, "TOverride", special->temperature);
        });
    if (const master_unit_payload *master = okue_specificTemplate_get_switch_master(record))
        set_table(L, "SwitchMaster", [&] { set_text(L, "Identifier", master->uid); });
}

// False, with nothing pushed, for no template and for a preset's.
static bool okulua_push_template_table(lua_State *L, const template_record *record, bool short_form)
{
    if (!record || zel_home_is_pat_preset_template(record))
        return false;
    const bool has_metadata =
        !record->metadata.empty() && okulua_check_template_metadata(L, record->metadata.terminated(), false);

    lua_newtable(L);
    set_integer(L, "ID", record->id);
    set_text(L, "Name", record->name);
    set_text(L, "Identifyer", record->uid);
    set_text(L, "UID", record->uid);
    set_integer(L, "FunctionBitMask", record->unit_mask);
    set_integer(L, "ApplyMask", record->apply_mask);
    set_integer(L, "AutoCreate", record->flags & TEMPLATE_AUTO_CREATED);
    set_text(L, "Metadata", has_metadata ? record->metadata.view() : "");
    set_integer(L, "Delay", record->delay);
    set_children(L, record);
    if (short_form)
        return true;

    set_integer(L, "Apply", 0);
    set_integer(L, "IsBackupTemplate", record->is_backup_template);
    set_integer(L, "IsNetworkTemplate", record->is_network_template);
    set_integer(L, "IsLocalTemplate", !record->is_network_template);
    set_actions(L, record);
    return true;
}

int pGetTemplate(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    require_initialised(L, NO_GLOBAL_DATA);
    return okulua_push_template_table(L, okue_list_get_specificTemplate_by_id(id), false);
}

int pGetTemplateList(lua_State *L)
{
    const bool short_form = wants_short_form(L);
    require_initialised(L, NO_GLOBAL_DATA);
    lua_newtable(L);
    for (const template_record *record : walk(okue_list_get_next_specificTemplate_sortedByName))
        if (okulua_push_template_table(L, record, short_form))
            append_value(L);
    return 1;
}
