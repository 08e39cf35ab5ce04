// The timers of units and templates.
#pragma once

#include "core/timers.h"
#include "okulua_rest/common/rest.h"

// Which key carries the action of a weekly item.
enum weekly_kind : uint32_t { WEEKLY_ON_OFF = 0, WEEKLY_BLIND = 1, WEEKLY_THERMOSTAT = 3 };

const char *get_timerMode_string(uint32_t mode); // for messages: it spells one mode differently
const char *timer_mode_key(uint32_t mode);       // the value of "timerMode", and the key of the mode's object
std::optional<timer_mode> timer_mode_named(std::string_view name, bool is_group);
bool timer_mode_needs_switch(timer_mode mode); // a blind lacks it
rest_result get_weekly_action(lua_State *L, const device_record *device, weekly_kind *kind);

// Reads "timerMode" of the table on top, and refuses a mode that this kind of unit lacks.
rest_result put_configuration_timer_timerMode(lua_State *L, const device_record *device, timer_mode *mode,
                                              presence need, bool is_group);

// 0 seconds end the countdown.
rest_result timer_set_countdown(lua_State *L, const device_record *device, uint32_t action, uint32_t seconds);

struct sun_events;

// What a writer writes its mode to: a unit, or a template through the template's own device record. A unit keeps
// each mode in a slot of its own, and the mode that a writer enables takes over from the one that is active. A
// template keeps only its last timer command, and what is written to it is always its active mode.
class timer_target {
  public:
    timer_target(const device_record *device, weekly_kind kind, const timer_mode_table &unit_slots)
        : device(device), kind(kind), slots(&unit_slots)
    {}
    timer_target(const device_record *device, weekly_kind kind, const template_record *record)
        : device(device), kind(kind), record(record)
    {}

    const device_record *device;
    weekly_kind kind;

    // On a unit, and with `enable`: ends the countdown, the group temperature control and the active mode, unless
    // that is `mode`.
    rest_result make_way_for(lua_State *L, bool enable, timer_mode mode) const;
    timer_slot stored(timer_mode mode) const; // a unit's slot; a template has none, and gives an empty one
    sun_events stored_sun_events() const;     // of the astronomic slot, or of the template's timer

  private:
    const timer_mode_table *slots = nullptr;
    const template_record *record = nullptr;
};

// A writer reads its mode's object on top and sends it. With `enable` the mode becomes the active one.
using timer_writer = rest_result(lua_State *L, const timer_target &target, bool enable);
timer_writer put_configuration_timer_daily;
timer_writer put_configuration_timer_once;
timer_writer put_configuration_timer_random;
timer_writer put_configuration_timer_rhythmic;
timer_writer put_configuration_timer_countdown;
timer_writer put_configuration_timer_weekly;

// Applies the optional "sunSimulationMode" of the table on top. When it is there, `given` is set and
// `settings`, unless null, gets the two sun_simulation_settings or-ed together.
rest_result put_configuration_timer_sunSimulationMode(lua_State *L, const device_record *device, bool *given,
                                                      uint32_t *settings);

// A kernel adds one entry's keys to the table on top, and answers whether to go on.
bool get_timer_daily_kernel(lua_State *L, timer_entry entry);
bool get_timer_once_kernel(lua_State *L, timer_entry entry, uint32_t index, uint32_t *first_minutes);
bool get_timer_random_kernel(lua_State *L, timer_entry entry);
bool get_timer_rhythmic_kernel(lua_State *L, timer_entry entry);
bool get_timer_weekly_kernel(lua_State *L, timer_entry entry, weekly_kind kind);

// These add a mode's whole object to the timer table on top.
void set_timer_object(lua_State *L, timer_mode mode,
                      std::span<const timer_entry> entries); // daily, once, random, rhythmic
bool set_timer_weekly(lua_State *L, std::span<const timer_entry> entries, weekly_kind kind); // whether all were shown
bool set_timer_countdown(lua_State *L, const control_item *item); // whether it runs; `item` may be null

// Whether that many stored entries make a timer that can be enabled; if not, the error is recorded.
bool is_config_valid_timer_daily(lua_State *L, uint32_t count);
bool is_config_valid_timer_once(lua_State *L, uint32_t count);
bool is_config_valid_timer_random(lua_State *L, uint32_t count);
bool is_config_valid_timer_rhythmic(lua_State *L, uint32_t count);
bool is_config_valid_timer_astronomic(lua_State *L, uint32_t count);
bool is_config_valid_timer_weekly(lua_State *L, uint32_t count, bool is_thermostat);
