// Finding the devices, units and groups that the REST interface shows.
// In every walk a null `previous` starts it and a null result ends it.
#pragma once

#include "core/devices.h"
#include "okulua_rest/common/stack_check.h"

const device_record *REST_getcheck_next_device(const device_record *previous);
const device_record *REST_getcheck_device_by_ain(const char *ain);
const device_record *REST_getcheck_next_unit(const device_record *previous);
const device_record *REST_getcheck_unit_by_ain(const char *ain);
const device_record *REST_getcheck_next_groupdevice(const device_record *previous);
const device_record *REST_getcheck_groupdevice_by_ain(const char *ain);

// A device whose units or buttons are listed in its place is no unit itself.
bool REST_unit_is_valid(const device_record *device);
inline bool REST_validunit_check(const device_record *device) { return device && REST_unit_is_valid(device); }
inline uint32_t REST_get_parent_device_id(const device_record *unit) { return parent_device_id(unit); }

const device_record *next_member_unit(const device_record *group, const device_record *previous);
bool group_has_connected_member(const device_record *group);

enum group_category : uint8_t { CATEGORY_BLIND, CATEGORY_SWITCHABLE, CATEGORY_THERMOSTAT, CATEGORY_NONE = 255 };
group_category REST_check_group_category(const device_record *device);

// The UIDs of one device's units; any beyond the fifteenth are left out.
struct unit_uid_array {
    uid_text slots[15];

    const uid_text *begin() const { return slots; }
    const uid_text *end() const { return std::find(slots, std::end(slots), ""); }
};

// The call owns the array. Null, with the error recorded, when there is no memory.
unit_uid_array *REST_alloc_unitUIDs_array(lua_State *L);
void REST_get_unitUIDs_array_for_device(const device_record *device, unit_uid_array *uids);

bool shm_block_for_oku_device_invalid(const device_record *device, const uid_text &saved_ain);
bool shm_block_for_template_invalid(const template_record *record, const uid_text &saved_uid);

// Let other processes at the database between two objects of a long list, and find the record
// again. Null, after a log line that names the `kind` of list, when it is gone.
const device_record *after_lock_break(const device_record *device, call_site site, const char *kind);
const template_record *after_lock_break(const template_record *record, call_site site, const char *kind);

// Answers with a list of one object per record, with a lock break after each.
template <class Record, class Build>
rest_result respond_with_long_list(lua_State *L, call_site site, const char *kind,
                                   const Record *(*next)(const Record *), int expected_keys, Build build)
{
    lua_newtable(L);
    for (const Record *record = next(nullptr); record; record = next(record)) {
        begin_object(L, site, expected_keys);
        build(record);
        append_value(L);
        record = after_lock_break(record, site, kind);
        if (!record)
            break;
    }
    return respond_with_list(L);
}

// The same for a list short enough to hold the lock throughout.
template <class Record, class Build>
rest_result respond_with_short_list(lua_State *L, call_site site, const Record *(*next)(const Record *), Build build)
{
    lua_newtable(L);
    for (const Record *record : walk(next)) {
        begin_object(L, site);
        run_builder(L, site, [&] { build(L, record); });
        append_value(L);
    }
    return respond_with_list(L);
}
