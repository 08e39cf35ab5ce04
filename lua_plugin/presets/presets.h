// A preset is a ready-made automation: a template per chosen action, a scenario of those templates, a
// trigger that runs the scenario, and a record that names them all.
//
// Nothing here raises. A function that answers false has logged why; what it sent before stays sent.
// Most of them wait for the service, so no record pointer survives a call.
#pragma once

#include "core/log.h"
#include "protocol/client.h"

#include <span>

constexpr size_t MAX_PRESET_LIST = 10;

struct preset_settings {
    bool valid; // it was read from a stored preset, and whole
    uid_text ident;
    name_text name;
    bool active;
    uint16_t delay;   // of the scenario
    uint32_t actions; // the apply_action bits of the chosen templates
    uint32_t list_count;
    uid_text list[MAX_PRESET_LIST]; // geofence registrations, or the units that indicate a call
    text<80> subject;
    text<32> phone_number;
    text<1001> message;
    text<32> remote_number_filter;

    std::span<const uid_text> entries() const { return {list, list_count}; }
    bool has_same_list(const preset_settings &stored) const
    {
        return stored.valid && std::equal(list, list + list_count, stored.list, stored.list + stored.list_count);
    }
};

struct preset_kind;

// A template that a preset may have.
struct preset_action {
    apply_action bit;
    uint8_t slot;            // among the record's children
    const char *name_suffix; // after "PAT_<kind>_"
    const char *placeholder; // the member with which it is created, or null
    const char *label;       // in log lines
    bool (*configure)(const template_record *, const preset_kind &, const preset_settings &);
};

// What differs between the three families of preset: coming and leaving, window notification, call indication.
struct preset_family {
    const char *label;
    const char *function_suffix; // of the names under which the family logs
    const char *missing_text;
    bool (*read)(const preset_record *, const preset_kind &, preset_settings *);
    bool (*edit)(const preset_record &old, const preset_kind &, const preset_settings &before,
                 const preset_settings &after);
};

struct preset_kind {
    preset_type type;
    const char *word; // in the names of its objects
    const preset_family &family;
    std::span<const preset_action> actions; // in the order in which they are created
    trigger_logic logic;
    size_t max_entries;
};

const preset_kind *preset_kind_of(uint32_t type); // null for an unknown type

bool preset_lua_helper_get(const preset_record *record, const preset_kind &kind, preset_settings *settings);
bool preset_lua_helper_create(const preset_kind &kind, const preset_settings &settings);
bool preset_lua_helper_edit(const preset_kind &kind, const preset_settings &settings);
bool preset_lua_helper_set_active(const uid_text &ident, bool active);
bool preset_lua_helper_delete_preset(const uid_text &ident); // false with errno

// Whether the record's children are these, as far as its type uses them.
OKU_EXPORT int preset_lua_helper_common_is_preset_synced(const uid_text children[6], const preset_record *record);
