// The REST resource "groups".
#include "okulua_rest/common/names.h"
#include "okulua_rest/groups/members.h"
#include "protocol/payloads/group.h"

constexpr int GROUP_KEYS = 8;
constexpr patience GROUP_PATIENCE{.rounds = 250, .pause_ms = 20};

static constexpr named<group_category> CATEGORIES[] = {
    {"switchable", CATEGORY_SWITCHABLE}, {"blind", CATEGORY_BLIND}, {"thermostat", CATEGORY_THERMOSTAT}};

static void set_category(lua_State *L, const device_record *group)
{
    const text<sizeof "switchable"> category = text_of(CATEGORIES, REST_check_group_category(group), "other");
    set_text(L, "groupCategory", category.whole());
}

static void set_member_uids(lua_State *L, const device_record *group)
{
    set_list(L, "memberUnitUids", [&] {
        for (auto *member = next_member_unit(group, nullptr); member; member = next_member_unit(group, member))
            append_text(L, member->ain);
    });
}

static void get_base_group(lua_State *L, const device_record *group)
{
    set_text(L, "UID", group->ain.whole());
    set_text(L, "ain", group->ain.whole());
    set_text(L, "name", group->name);
    REST_BUILD(L, set_bool(L, "isConnected", group_has_connected_member(group)));
    REST_BUILD(L, set_category(L, group));
    set_empty_list(L, "icons");
    set_text(L, "unitUid", group->ain.whole());
    REST_BUILD(L, set_member_uids(L, group));
}

static void set_master(lua_State *L, const group_record *record)
{
    constexpr std::string_view NO_MASTER{"\0", 1};
    const device_record *master = okue_list_get_device_by_id(record->master_id);
    set_text(L, "onOffMasterUid", master ? master->ain.whole() : NO_MASTER);
}

static void set_master_choices(lua_State *L, const device_record *group)
{
    set_list(L, "availableOnOffUnits", [&] {
        for (const device_record *unit : walk(REST_getcheck_next_unit))
            if (REST_device_is_onOff(unit) && unit->id != group->id && !REST_device_is_group(unit))
                append_text(L, unit->ain.whole());
    });
}

static void get_configuration_group(lua_State *L, const device_record *group)
{
    const group_record *record = okue_list_get_group_by_id(group->id);
    if (!record) {
        rest_log_error(HERE, "valid groupdevice, but not valid group");
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "no valid group");
        return;
    }
    set_table(L, "unit", [] {});
    if (REST_check_group_category(group) != CATEGORY_SWITCHABLE)
        return;
    REST_BUILD(L, set_master(L, record));
    REST_BUILD(L, set_master_choices(L, group));
}

static rest_result respond_with_group(lua_State *L, call_site site, rest_view view)
{
    const device_record *group =
        addressed_record(L, REST_getcheck_groupdevice_by_ain, "no valid group found for given uid");
    if (!group)
        return REST_ERR_NOT_FOUND;

    begin_object(L, site, GROUP_KEYS);
    run_builder(L, site, [&] { get_base_group(L, group); });
    if (view == CONFIGURATION)
        run_builder(L, site, [&] { get_configuration_group(L, group); });
    return respond_with_object(L);
}

rest_result pGet_overviewGroup(lua_State *L) { return respond_with_group(L, HERE, OVERVIEW); }
rest_result pGet_configurationGroup(lua_State *L) { return respond_with_group(L, HERE, CONFIGURATION); }

rest_result pGet_overviewGroups(lua_State *L)
{
    const call_site site = HERE;
    return respond_with_long_list(
        L, site, "groupdevice", REST_getcheck_next_groupdevice, GROUP_KEYS,
        [&](const device_record *group) { run_builder(L, site, [&] { get_base_group(L, group); }); });
}

static rest_result put_configuration_onOffMasterUid(lua_State *L, const device_record *group)
{
    static constexpr char KEY[] = "onOffMasterUid";
    char uid[sizeof(uid_text)];
    if (luarest_get_string_from_table(L, OPTIONAL, REQUEST, uid, KEY) != REST_OK)
        return REST_OK;
    if (REST_check_group_category(group) != CATEGORY_SWITCHABLE)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                   "only groups with groupCategory switchable allow for a onOffMaster");

    const device_record *master = REST_getcheck_unit_by_ain(uid); // a text that names no unit clears the master
    if (master && !master->present())
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                   "no valid onOffMasterUnit found for given onOffMasterUid %s", uid);
    if (master && REST_check_group_category(master) != CATEGORY_SWITCHABLE)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                   "provided onOffMasterUid does not belong to a switchable unit and therefore can't "
                                   "be set as a onOffMasterUnit");
    return report_sent(L, send_command(group->id, CMD_GROUP, group_change(GROUP_SET_MASTER, group, master)), nullptr,
                       "set onOffMaster");
}

static const device_record *group_to_change(lua_State *L)
{
    return addressed_record(L, REST_getcheck_groupdevice_by_ain, "no valid group found for given UID");
}

rest_result pPut_configurationGroup(lua_State *L)
{
    const device_record *group = group_to_change(L);
    if (!group)
        return REST_ERR_NOT_FOUND;
    REST_TRY(put_configuration_name(L, group));
    REST_TRY(put_configuration_onOffMasterUid(L, group));
    return put_configuration_memberUnitUids(L, group);
}

static rest_result check_name_unused(lua_State *L, const char *name)
{
    for (const device_record *group : walk(REST_getcheck_next_groupdevice))
        if (group->name == name)
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "name", "group with name '%s' already exists", name);
    if (okue_list_get_groupdevice_by_name(name))
        return luarest_appendError(L, REST_ERR_INTERNAL, "name", "group already exists, name check failed");
    return REST_OK;
}

rest_result pPost_configurationGroup(lua_State *L)
{
    name_buffer name;
    REST_TRY(set_post_name_from_payload(L, name));
    REST_TRY(check_name_unused(L, name));
    REST_TRY(post_configuration_memberUnitUids(L, name));

    if (!wait_for_service(GROUP_PATIENCE, [&] { return okue_list_get_groupdevice_by_name(name) != nullptr; }))
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, nullptr,
                                   "internal timeout, group creation could not be finished in time and may be "
                                   "incomplete");
    const device_record *group = okue_list_get_groupdevice_by_name(name);
    if (!group || !next_member_unit(group, nullptr))
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, nullptr,
                                   "no member found in newly created group, this could be a internal timeout problem "
                                   "please check groups to see if group was created anyways");
    return respond_with_text(L, "UID", group->ain.whole());
}

rest_result pDelete_configurationGroup(lua_State *L)
{
    const device_record *group = group_to_change(L);
    if (!group)
        return REST_ERR_NOT_FOUND;

    for (auto *member = next_member_unit(group, nullptr); member; member = next_member_unit(group, member))
        delete_unit_from_group(L, member);
    // Unlike the deletion of a device, that of a group carries no operation.
    return report_sent(L, send_command(group->id, CMD_DELETE, command_payload{}), nullptr, "delete groupdevice");
}
