// What alerts and buttons share: the units or templates that they act on, when, and for how long.
#pragma once

#include "okulua_rest/units/interfaces.h"
#include "protocol/payloads/switch_action.h"

// Where the two differ.
struct action_kind {
    const char *interface_key;
    const char *noun; // in error messages
    const char *no_memory;
    bool allowBlinds;
    bool can_toggle;
};

enum destination_mode : uint32_t {
    DESTINATIONS_DISABLED,
    DESTINATIONS_UNITS,
    DESTINATIONS_TEMPLATES,
    DESTINATIONS_NOT_VALID = 255, // mixed, or with one that is neither unit nor template
};

using uid_buffer = char[128]; // larger than a UID, so that one too long names nothing

// The builders add their keys to the interface table on top.

// All keys of the configuration view that both have; the stack checks name `site`.
void get_configuration_switchAction(lua_State *L, call_site site, const action_kind &kind, const device_record *unit,
                                    const switch_action_config &config);
void get_configuration_activePeriod(lua_State *L, const switch_action_config &config);
bool get_configuration_destination(lua_State *L, const device_record *unit,
                                   const switch_action_config &config); // whether a unit is among them
void get_configuration_availableTemplates(lua_State *L);
void get_configuration_availableUnits(lua_State *L, bool allowBlinds);
void get_configuration_thermostats(lua_State *L, const device_record *contact);

// The writers read the request's interface object on top.

// Reads all shared keys over the stored configuration and, when all are good, sends it. `record` may be null.
rest_result put_configuration_switchAction(lua_State *L, const action_kind &kind, const device_record *unit,
                                           const action_unit_record *record);
rest_result put_configuration_activePeriod(lua_State *L, switch_action_payload *payload);
rest_result put_configuration_destinationMode(lua_State *L, destination_mode *mode, be<uint32_t> *switchMode);
rest_result put_configuration_destinationUids(lua_State *L, destination_mode mode, switch_action_payload **payload,
                                              bool allowBlinds); // may replace the payload
rest_result put_configuration_thermostats(lua_State *L, const device_record *contact);

// A zeroed block of the call with that many empty destinations, or null.
switch_action_payload *new_switch_action_payload(size_t destinations);

// Also turns off a payload that has no destinations.
destination_mode set_destinationMode_from_payload(switch_action_payload *payload);
