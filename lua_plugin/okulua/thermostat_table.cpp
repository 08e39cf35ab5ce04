/*
 * Builds the Lua table that describes a thermostat from its record and, where there is one, its
 * device record. lua_push_hkr opens the table and leaves it on top of the stack, and the static
 * helpers add their keys to whatever table is on top at that moment. Nested tables are filled by a
 * lambda that runs while the inner table is on top. The compact form ends after the state, the
 * summer period and the holidays, and the full form goes on with set_details. Nothing is sent or
 * changed here.
 */
#include "okulua/thermostat_table.h"

#include "core/devices.h"
#include "core/firmware.h"
#include "core/thermostats.h"
#include "okulua/command.h"
#include "okulua/device_features.h"
#include "okulua/timers.h"

// The 13 keys that set_state can add, with the range lock among them, plus Summertime and
// Holidays. A new key there or in set_details changes these counts.
constexpr int COMPACT_KEYS = 15;
constexpr int FULL_KEYS = 33;

// In all of these the device record may be null.

// A running period locks the thermostat against remote changes, and a Comet altogether.
static uint8_t shown_lock(const hkr_record *thermostat, const device_record *device)
{
    // This is the lock as the record stores it. The bits that a running period adds exist just in
    // the value shown and are not written back.
    const uint8_t stored = thermostat->lock;
    if (!any_period_is_active(thermostat))
        return stored;
    // Without a device record the model is unknown, and the thermostat is treated like one that is
    // not a Comet.
    if (device && device->product_code == PRODUCT_COMET)
        return LOCKED_LOCAL | LOCKED_API;
    // During a period 0 becomes LOCKED_API, and LOCKED_LOCAL becomes both bits. Other stored
    // values pass unchanged.
    return stored == 0 || stored == LOCKED_LOCAL ? stored | LOCKED_API : stored;
}

static void set_special_mode(lua_State *L, const hkr_record *thermostat, special_mode mode, const char *running_key,
                             const char *end_key)
{
    // The record may still hold the end of a mode that is over, so the end time is given only
    // while the mode runs and is 0 otherwise.
    const bool running = special_mode_is_running(thermostat, mode);
    set_integer(L, running_key, running);
    set_integer(L, end_key, running ? thermostat->special_mode_end.get() : 0);
}

void set_summer_dates(lua_State *L, const thermostat_period &summer)
{
    set_integer(L, "startday", summer.start.day);
    set_integer(L, "startmonth", summer.start.month);
    set_integer(L, "endday", summer.end.day);
    set_integer(L, "endmonth", summer.end.month);
}

// The compact table gets the one key "enabled", the full one six. lua_push_hkr passes the same
// counts as table sizes, so both places change together.
static void set_summertime(lua_State *L, const thermostat_period &summer, bool compact)
{
    set_integer(L, "enabled", summer.is_set());
    if (compact)
        return;
    const thermostat_period shown =
        summer.is_set() ? summer : summer_period({.day = 1, .month = 5}, {.day = 1, .month = 9});
    set_integer(L, "activ", period_is_active(summer));
    set_summer_dates(L, shown);
}

void set_holiday(lua_State *L, const thermostat_period &holiday)
{
    set_integer(L, "starthour", holiday.start.hour);
    set_integer(L, "startday", holiday.start.day);
    set_integer(L, "startmonth", holiday.start.month);
    set_integer(L, "startyear", holiday.start.year);
    set_integer(L, "endhour", holiday.end.hour);
    set_integer(L, "endday", holiday.end.day);
    set_integer(L, "endmonth", holiday.end.month);
    set_integer(L, "endyear", holiday.end.year);
    set_integer(L, "Temp", holiday.temperature);
    set_integer(L, "enabled", holiday.is_set());
}

// The periods become the numbered entries of the table, and "activ" sits beside them as a named
// key. The compact table has just that key.
static void set_holidays(lua_State *L, const hkr_record *thermostat, bool compact)
{
    bool active = false;
    for (const thermostat_period &holiday : holidays_of(thermostat->periods)) {
        // Ten is the nine values of a period plus "enabled".
        if (!compact)
            append_table(L, 10, [&] { set_holiday(L, holiday); });
        // Once one holiday is active, the later ones are listed but no longer tested.
        active = active || is_hkr_temp_date_active(&holiday);
    }
    set_integer(L, "activ", active);
}

static void set_state(lua_State *L, const hkr_record *thermostat, const device_record *device)
{
    set_integer(L, "TSOLL", thermostat->set_point);
    set_integer(L, "Heiztemp", thermostat->comfort);
    set_integer(L, "Absenktemp", thermostat->reduced);
    set_integer(L, "Offset", thermostat->offset);
    // The record names its external sensor by identifier, while the table gives a device id. An
    // identifier that matches no device shows as NO_DEVICE.
    const device_record *sensor = okue_list_get_device_by_identifyer(thermostat->external_sensor.terminated());
    set_integer(L, "ExtTempsensorID", sensor ? sensor->id.get() : NO_DEVICE);
    // Where the range lock is not supported the key is missing altogether, which differs from a
    // lock that is present but not enabled.
    if (is_hkr_temprangelock_supported_device(device))
        set_table(L, "temperatureRangeLock", 3, [&] {
            set_integer(L, "enabled", thermostat->range_lock_enabled);
            set_integer(L, "min", thermostat->range_lock_minimum);
            set_integer(L, "max", thermostat->range_lock_maximum);
        });
    set_integer(L, "Lock", shown_lock(thermostat, device));

    // These models report an open window by a flag and give no end time. A thermostat without a
    // device record takes the other branch and is judged by its special mode.
    if (device && is_comet_or_qn520(device)) {
        set_integer(L, "WindowOpenActiv", (thermostat->flags & HKR_WINDOW_OPEN) != 0);
        set_integer(L, "WindowOpenActivEndTime", 0);
    } else {
        set_special_mode(L, thermostat, WINDOW_OPEN_UNTIL, "WindowOpenActiv", "WindowOpenActivEndTime");
    }
    set_special_mode(L, thermostat, BOOST_UNTIL, "BoostActiv", "BoostActivEndTime");
    set_integer(L, "ErrorCode", thermostat->valve_state);
    set_table(L, "NextChange", 2, [&] {
        // Without a next change the table is still there, with time 0 and the unset temperature,
        // so that a reader finds both keys.
        const hkr_nextchange_info *next = next_change_of(device);
        set_integer(L, "endperiod", next ? next->time.get() : 0);
        set_integer(L, "tchange", next ? next->temperature : uint8_t(TEMPERATURE_UNSET));
    });
}

static void set_timer_control(lua_State *L, const hkr_record *thermostat)
{
    // Only boost and window-open are tested for having run out, and then show as no mode with both
    // times 0. An override or another mode is given as stored.
    const auto mode = special_mode(thermostat->special_mode.get());
    const bool over = (mode == BOOST_UNTIL || mode == WINDOW_OPEN_UNTIL) && !special_mode_is_running(thermostat, mode);
    set_integer(L, "EndTimeTimestamp", over ? 0 : thermostat->special_mode_end.get());
    set_integer(L, "LastActivatedTime", over ? 0 : thermostat->special_mode_start.get());
    set_integer(L, "Mode", over ? SPECIAL_MODE_NONE : mode);
    // The fourth key exists for the two override modes alone.
    if (mode == OVERRIDE_FOR || mode == OVERRIDE_UNTIL)
        set_integer(L, "TOverride", thermostat->override_temperature);
}

static void set_details(lua_State *L, const hkr_record *thermostat, const device_record *device)
{
    set_integer(L, "TIST", thermostat->measured);
    set_power_supply(L, device);
    set_integer(L, "isPrepAdapSupported", thermostat->installation_support != HKR_INSTALLATION_UNSUPPORTED);
    set_integer(L, "isTemperatureStepsSupported", thermostat->has_temperature_steps());
    // The list of steps is left out, not empty, when the thermostat has none.
    if (thermostat->has_temperature_steps())
        set_table(L, "temperatureSteps", [&] {
            for (const uint8_t step : thermostat->temperature_steps)
                append_integer(L, step);
        });

    // Without a device record, or on the two excluded models, all three adaptive keys come out as
    // 0, whatever the thermostat record holds.
    const bool adapts = device && !is_comet_or_qn520(device);
    set_integer(L, "AdaptivActiv", adapts ? thermostat->adaptive_heating : 0);
    set_integer(L, "AdaptivSupported", adapts);
    set_integer(L, "adaptiveHeatingRunning", adapts && (thermostat->flags & HKR_ADAPTIVE_HEATING_RUNNING));
    set_integer(L, "ID", thermostat->id);
    set_integer(L, "LastActivatedTimeTSoll", thermostat->set_point_time);
    set_integer(L, "WindowOpenTrigger", thermostat->window_open_sensitivity);
    set_integer(L, "WindowOpenTimer", thermostat->window_open_minutes);
    set_table(L, "TimerControl", 4, [&] { set_timer_control(L, thermostat); });
    // The call leaves the timer table on top, so the thermostat's table is at -2 when the field is
    // set, and the set takes the timer table off again.
    lua_push_hkr_timer_table(L, thermostat);
    lua_setfield(L, -2, "Timer");
    set_table(L, "WindowSensors", [&] {
        // The walk starts with null and hands back the last pair to get the next one. Without a
        // device record the list stays empty.
        if (device)
            for (auto *pair = next_window_sensor(device, nullptr); pair; pair = next_window_sensor(device, pair))
                append_text(L, pair->sensor);
    });
}

void lua_push_hkr(lua_State *L, const hkr_record *thermostat, bool compact)
{
    // This may be null, and the helpers that receive it have to cope with that.
    const device_record *device = okue_list_get_device_by_id(thermostat->id);
    luarest_newtable(L, compact ? COMPACT_KEYS : FULL_KEYS);
    set_state(L, thermostat, device);
    set_table(L, "Summertime", compact ? 1 : 6,
              [&] { set_summertime(L, thermostat->periods[SUMMER_PERIOD], compact); });
    set_table(L, "Holidays", [&] { set_holidays(L, thermostat, compact); });
    if (!compact)
        set_details(L, thermostat, device);
}
