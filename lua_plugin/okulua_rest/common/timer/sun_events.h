// Switching relative to sunrise and sunset: for the astronomic timer, and the active periods of alerts and buttons.
#pragma once

#include "okulua_rest/common/timer/timer.h"

enum sun_mode : uint32_t { SUN_MODE_NONE, SUN_MODE_OFFSET, SUN_MODE_FIXED, SUN_MODE_DURATION, SUN_MODE_NEXT_EVENT };

struct sun_side {
    sun_mode mode;
    int32_t time; // minutes: from the sun event, of the day, or since turning on
};

struct sunEvent {
    bool valid; // the event takes part in a write
    bool enabled;
    sun_side turnOn;
    sun_side turnOff;
};

struct sun_events {
    sunEvent sunrise;
    sunEvent sunset;
};

// Whether the modes of the two sides go together.
bool is_sunEvent_valid(const sunEvent &event);

// A duration is stored as its end, counted from the sun event. This turns that into its length.
void calc_astronomic_sunEvent_duration(sunEvent *event);

// Reads "sunrise" and "sunset" of the object on top, which errors call `object`, over `events`. Each that
// is given becomes `valid`, and must have modes that go together.
rest_result read_sun_events(lua_State *L, const char *object, sun_events *events);

// Adds the event's object to the table on top.
void get_configuration_astronomic_sunEvent(lua_State *L, const sunEvent &event, const char *name);

// Adds "location", "sunrise" and "sunset" to the table on top; the stack checks name `site`.
void set_location_and_sun_events(lua_State *L, call_site site, const sun_events &events);

// The events of a unit's astronomic ring, and those of a template's timer, which may be null.
sun_events set_sunEvents_from_timeTable(const timer_slot &slot);
sun_events set_sunEvents_from_relayTimes(const timer_payload *timer);

// Adds "astronomic" to the timer table on top, and answers whether it is the active mode.
bool get_configuration_timer_astronomic(lua_State *L, const timer_slot &slot);

// An event that the request leaves out is taken from the target's stored timer.
timer_writer put_configuration_timer_astronomic;
