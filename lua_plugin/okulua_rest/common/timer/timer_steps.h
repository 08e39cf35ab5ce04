// The steps that the timer modes share.
#pragma once

#include "okulua_rest/common/timer/timer.h"

// The range of a required number, and the error for one outside it.
struct timer_range {
    int32_t lowest;
    int32_t highest;
    const char *message;
    const char *field = nullptr; // the key, unless given
};

// These three read the table on top.
rest_result read_timer_number(lua_State *L, const char *key, const timer_range &range, uint32_t *out);
rest_result read_turn_mode(lua_State *L, timer_mode mode, uint32_t *action);
rest_result read_week_time(lua_State *L, timer_mode mode, bool quarter_hours, uint32_t *stored_time);

const char *turn_mode_name(uint32_t action);
int32_t rest_week_time(timer_entry entry);
void sort_timer_items(std::span<timer_item> items);

// Ends the reading of a daily, once, random or rhythmic timer.
inline bool is_end_entry(timer_entry entry) { return entry.action() == TIMER_ACTION_SUN || entry.loop() == LOOP_SUN; }

// Room that the call owns; null once "no valid <name>" is recorded.
timer_item *new_timer_items(lua_State *L, size_t count, const char *name, const char *field = nullptr);

constexpr timer_state state_for(bool enable) { return enable ? TIMER_STATE_ON : TIMER_STATE_UNCHANGED; }

// Gives the items the start and loop of their mode; random and astronomic items bring their own.
void set_timer_payload(timer_payload *payload, timer_state state, timer_mode mode, std::span<const timer_item> items);

// Fills the payload's entries from the stored ring of its mode, and gives their number: 0 for an unusable ring.
uint32_t get_payload_from_configured_timeTableEntries(const device_record *device, timer_payload *payload,
                                                      uint16_t first);

rest_result send_timer_payload(lua_State *L, const device_record *device, const timer_payload &payload,
                               const char *field, const char *message = "send timer payload failed");

// Ends the countdown, the group temperature control and the active mode, except for the one that is `kept`.
rest_result timer_disable_all(lua_State *L, const device_record *device, const timer_mode_table &slots,
                              timer_mode kept);

// The end of most writers: makes way, sends the items and releases them.
rest_result send_timer_items(lua_State *L, const timer_target &target, bool enable, timer_mode mode,
                             std::span<const timer_item> items, const char *field);
