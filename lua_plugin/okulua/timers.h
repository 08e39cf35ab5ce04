// Timers in the command interface: their Lua tables, and the rules that a timer command also sends.
#pragma once

#include "core/timers.h"
#include "okulua/command.h"
#include "protocol/payloads/rules.h"

// The kinds are numbered like the slots of timer_mode; only the countdown has a number of its own.
OKU_EXPORT const char *const time_table_names[TIMER_MODE_SLOTS];
constexpr int TIMER_KIND_COUNTDOWN = 255;
constexpr int TIMER_KIND_UNKNOWN = -1;
int oku_list_get_timer_typ(const char *name);

// The slots that govern a unit: its group's while that follows a temperature, else its own. Or null.
const timer_mode_table *okulua_get_switchable_by_id(uint32_t id);

// The group to which a unit belongs, and that group's switch; or null.
const groupdevice_record *group_device_of(uint32_t id);
const simpleonoff_record *group_switch_of(uint32_t id);
bool is_group_in_use(uint32_t id);

// Steps through a ring: a null cursor starts. 0 at the ring's end. It cannot tell a ring that never closes.
OKU_EXPORT int okulua_get_next_zel_time_entry(const be<uint16_t> *head, const time_entry_record **cursor);

// Each pushes one table; those that answer false have pushed nothing.
void lua_push_timer_entry(lua_State *L, timer_entry entry, uint32_t kind);
void lua_push_timer_entry_list(lua_State *L, const timer_payload &timer); // of a template
bool lua_push_switch_timer(lua_State *L, uint32_t id, const timer_mode_table &slots, bool compact);
void lua_push_hkr_timer_table(lua_State *L, const hkr_record *thermostat);

// The length of the list at `index`; more than `limit` items raise an error.
size_t timer_item_count(lua_State *L, int index, size_t limit);

// Item `n` of the list at `index`; a missing key raises an error.
timer_item read_timer_item(lua_State *L, int index, int n);

// The number under `key` of the table on top, rounded. Nothing also when it does not fit 32 bits.
std::optional<int32_t> rounded_field(lua_State *L, const char *key);

constexpr uint32_t NO_RULE = 65535; // shown for each value of a rule that is not set

rule_payload *new_rule_payload(lua_State *L);                         // a zeroed block of the call
void set_countdown_rule(lua_State *L, const control_item *countdown); // into the table on top; it may be null

// Goes to the unit's group when that has a switch. A unit that is neither switch nor template gets nothing.
void SendSwitchCountdownRule(lua_State *L, uint32_t id, uint32_t action, uint32_t seconds);

void okulua_send_group_temperature_control(lua_State *L, uint32_t group_id, uint8_t enabled, uint32_t sensor_id,
                                           uint8_t heating, int16_t upper_threshold, int16_t lower_threshold);
