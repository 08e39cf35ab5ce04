#include "okulua_rest/groups/members.h"

#include "protocol/payloads/group.h"

#include <span>

static constexpr char MEMBERS[] = "memberUnitUids";

// Nothing here releases the lock, so a list may hold the units' records.
struct member_list {
    const device_record *slots[50];
    size_t count;

    bool full() const { return count == std::size(slots); }
    void add(const device_record *unit) { slots[count++] = unit; }
    std::span<const device_record *const> units() const { return {slots, count}; }
    bool contains(const device_record *unit) const { return std::find(slots, slots + count, unit) != slots + count; }
};

// Reads the list on top of the stack. What follows the last member that fits is ignored.
static rest_result get_memberUnitUids_from_payload(lua_State *L, member_list **members)
{
    const int length = int(length_with_holes(L));
    char uid[sizeof(uid_text)];
    if (luarest_get_raw_string_from_table(L, -1, 1, uid) != REST_OK)
        return luarest_appendError(L, REST_ERR_MISSING, MEMBERS, "provide at least one group.memberUnitUid");
    *members = call_alloc<member_list>();
    if (!*members)
        return luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "error putting together group memberUnitsList");

    for (int n = 1; n <= length && !(*members)->full(); n++) {
        if (luarest_get_raw_string_from_table(L, -1, n, uid) != REST_OK)
            return luarest_appendError(L, REST_ERR_INVALID_UID, MEMBERS, "element %d of memberUnitUids is not a string",
                                       n);
        const device_record *unit = REST_getcheck_unit_by_ain(uid);
        if (!unit)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, MEMBERS,
                                       "provided memberUnitUid %s does not belong to a valid unit", uid);
        (*members)->add(unit);
    }
    return REST_OK;
}

static rest_result check_groupMemberList_category(lua_State *L, const member_list &members)
{
    group_category previous = CATEGORY_NONE;
    for (const device_record *unit : members.units()) {
        const group_category category = REST_check_group_category(unit);
        if (category == CATEGORY_NONE)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, MEMBERS,
                                       "provided memberUnit %s does not have a valid category for adding to group",
                                       unit->ain.terminated());
        if (previous != CATEGORY_NONE && category != previous) {
            rest_log_error(HERE, "error on memberUnitUid %s", unit->ain.terminated());
            return luarest_appendError(
                L, REST_ERR_INVALID_VALUE, MEMBERS,
                "provided memberUnits have different categories and can't be combined in a group");
        }
        previous = category;
    }
    return REST_OK;
}

// The request's members: at least one, and all of one category. REST_ABSENT when it has no such list.
static rest_result read_members(lua_State *L, member_list **members)
{
    return with_table(L, REQUEST, MEMBERS, [&] {
        REST_TRY(get_memberUnitUids_from_payload(L, members));
        return check_groupMemberList_category(L, **members);
    });
}

rest_result delete_unit_from_group(lua_State *L, const device_record *unit)
{
    if (unit->group_hash == 0)
        return REST_OK;
    const device_record *group = okue_list_get_groupdevice_by_grouphash(unit->group_hash);
    if (!group)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, MEMBERS,
                                   "could not find old group belonging to provided memberUnit %s",
                                   unit->ain.terminated());
    return report_sent(L, send_command(unit->id, CMD_GROUP, group_change(GROUP_REMOVE_MEMBER, group, unit)), nullptr,
                       "delete unit from group");
}

// `group` is null for one that is still to be created. It is not looked up by its name, which a rename
// may have given to two groups.
static rest_result add_unit_to_group(lua_State *L, std::string_view name, const device_record *group,
                                     const device_record *unit)
{
    return report_sent(L, send_command(unit->id, CMD_GROUP, group_addition(name, group, unit)), nullptr,
                       "add unit to group");
}

// Null, with the errors recorded, also when the group has no member.
static const member_list *current_members(lua_State *L, const device_record *group)
{
    auto *members = call_alloc<member_list>();
    if (!members)
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "error putting together group memberUnits");
    else
        for (auto *unit = next_member_unit(group, nullptr); unit && !members->full();
             unit = next_member_unit(group, unit))
            members->add(unit);

    if (members && members->count > 0)
        return members;
    luarest_appendError(L, REST_ERR_INTERNAL, "groupMemberList", "no valid groupMemberList");
    return nullptr;
}

rest_result put_configuration_memberUnitUids(lua_State *L, const device_record *group)
{
    const member_list *current = current_members(L, group);
    if (!current)
        return REST_ERR_INTERNAL;
    member_list *wanted = nullptr;
    if (const rest_result found = read_members(L, &wanted); found != REST_OK)
        return found;

    rest_result result = REST_OK;
    for (const device_record *unit : wanted->units()) {
        if (REST_check_group_category(unit) != REST_check_group_category(group)) {
            rest_log_error(HERE, "error on memberUnitUid %s", unit->ain.terminated());
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, MEMBERS,
                                       "new memberUnits do not have fitting groupCategory");
        }
        if (unit->group_hash != group->group_hash) {
            result |= delete_unit_from_group(L, unit);
            result |= add_unit_to_group(L, group->name, group, unit);
        }
    }
    for (const device_record *unit : current->units())
        if (!wanted->contains(unit))
            result |= delete_unit_from_group(L, unit);
    return result;
}

rest_result post_configuration_memberUnitUids(lua_State *L, const char *group_name)
{
    member_list *members = nullptr;
    const rest_result found = read_members(L, &members);
    if (found == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, MEMBERS, "please provide a memberUnitUids list");
    REST_TRY(found);

    rest_result result = REST_OK;
    for (const device_record *unit : members->units()) {
        result |= delete_unit_from_group(L, unit);
        result |= add_unit_to_group(L, group_name, nullptr, unit);
    }
    return result;
}
