// The REST resource "triggers": the table of trigger types, and what reads and writes by it.
#pragma once

#include "core/triggers.h"
#include "okulua_rest/common/rest.h"

// A kind of unit that threshold events can watch.
struct trigger_source {
    const char *list_key; // in the capabilities
    bool (*offered)(const device_record *);
    bool (*accepted)(const device_record *);
    const char *name; // in the error for a unit of another kind
};

enum event_class : uint8_t { THRESHOLD_CLASS, WINDOW_STATE_CLASS, TIME_CLASS, TELEPHONY_CLASS, NOTIFY_CLASS };

// How a threshold is shown. The first three are compared by a "logic"; the others only for equality.
enum threshold_form : uint8_t { AS_INTEGER, AS_TENTHS, AS_SET_POINT, AS_FLAG, AS_GEOFENCE_STATE };

struct trigger_type_row {
    const char *name;
    trigger_type code;
    event_class of_class;
    const trigger_source *source; // null for a threshold means a geofence registration
    const char *value_key;
    threshold_form form;
    uint32_t maximum; // of an integer; 0: any
    time_kind time;
};

std::span<const trigger_source> trigger_sources(); // in the order in which a unit is tested
std::span<const trigger_type_row> trigger_types();
const trigger_type_row *trigger_type_named(std::string_view name);
const trigger_type_row &trigger_type_of(const trigger_event &event); // a row named "unknown" when there is none

bool REST_trigger_event_source_is_button(const trigger_event &event);

inline constexpr named<uint16_t> COMPARISONS[] = {
    {"greaterThan", CHANGE_GREATER},
    {"lessThan", CHANGE_LESS},
    {"notEqual", CHANGE_GREATER | CHANGE_LESS},
    {"equal", CHANGE_EQUAL},
    {"greaterOrEqual", CHANGE_GREATER | CHANGE_EQUAL},
    {"lessOrEqual", CHANGE_LESS | CHANGE_EQUAL},
    {"anyChange", CHANGE_ANY},
};
inline constexpr named<uint32_t> LOGIC_OPERATORS[] = {{"and", TRIGGER_AND}, {"or", TRIGGER_OR}};
inline constexpr named<uint8_t> WEEKDAYS[] = {
    {"sunday", 1 << 0},   {"monday", 1 << 1}, {"tuesday", 1 << 2},  {"wednesday", 1 << 3},
    {"thursday", 1 << 4}, {"friday", 1 << 5}, {"saturday", 1 << 6},
};
constexpr size_t MAX_LOCAL_NUMBERS = 3;

void get_base_trigger(lua_State *L, const trigger_record *trigger);
void get_configuration_trigger(lua_State *L, const trigger_record *trigger);
void get_configuration_triggerCapabilities(lua_State *L);

// Reads the request into the payload, whose operation says whether this is a creation. The first error ends it.
rest_result put_post_configuration_trigger(lua_State *L, trigger_payload *payload);

// Reads the item of "triggers" on top.
rest_result put_trigger_event(lua_State *L, trigger_event *event);
