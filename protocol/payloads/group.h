// The command that changes the members or the master of a group.
#pragma once

#include "protocol/records/device.h"

enum group_operation : uint32_t { GROUP_ADD_MEMBER = 1, GROUP_REMOVE_MEMBER = 2, GROUP_SET_MASTER = 3 };

// CMD_GROUP. It is addressed to the member or, to set the master, to the group.
struct group_payload {
    name_text group_name;
    be<uint32_t> group_id; // 0: the service creates a group of that name
    uid_text group_uid;
    be<uint32_t> unit_count = 1;
    be<group_operation> operation;
    be<uint32_t> unit_id; // 0: no master
    uid_text unit_uid;
};
PIN_OFFSET(group_payload, operation, 108);
PIN_SIZE(group_payload, 136);

// A null `unit` clears the master.
inline group_payload group_change(group_operation operation, const device_record *group, const device_record *unit)
{
    return {.group_name = group->name.view(),
            .group_id = group->id,
            .group_uid = group->ain.view(),
            .operation = operation,
            .unit_id = unit ? unit->id.get() : 0,
            .unit_uid = unit ? unit->ain.view() : ""};
}

// Adds the unit to `group` or, when that is null, to a new group of this name.
inline group_payload group_addition(std::string_view name, const device_record *group, const device_record *unit)
{
    if (group)
        return group_change(GROUP_ADD_MEMBER, group, unit);
    return {.group_name = name, .operation = GROUP_ADD_MEMBER, .unit_id = unit->id, .unit_uid = unit->ain.view()};
}
