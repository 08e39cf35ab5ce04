// Groups: their creation, their members and their master.
#include "platform/service/commands.h"
#include "protocol/payloads/group.h"

#include <cstdio>

constexpr uint32_t FIRST_GROUP_ID = 900;
constexpr uint32_t GROUP_HASH_BASE = 0x10000;
constexpr uint32_t MEMBER_FUNCTIONS = FUNCTION_BLIND | FUNCTION_THERMOSTAT | FUNCTION_PLUG_SOCKET | FUNCTION_ON_OFF |
                                      FUNCTION_LIGHT | FUNCTION_LEVEL | FUNCTION_COLOR;

// Each gives a group the unit records of one kind, and answers their function classes.
static uint32_t make_switchable(uint16_t id)
{
    constexpr uint16_t WARM_WHITE = 2700;
    store::put(simpleonoff_record{.id = id, .power_on_mode = POWER_ON_LAST_STATE});
    store::put(level_control_record{.id = id, .level = 255, .percent = 100, .power_on_percent = LEVEL_UNKNOWN});
    store::put(color_control_record{.id = id,
                                    .full_color = 1,
                                    .current = {.mode = COLOR_MODE_TEMPERATURE, .unmapped_hue = WARM_WHITE},
                                    .power_on = {.mode = COLOR_MODE_NONE},
                                    .supported_modes = 1 << COLOR_MODE_HS | 1 << COLOR_MODE_TEMPERATURE});
    return FUNCTION_ON_OFF | FUNCTION_LIGHT | FUNCTION_LEVEL | FUNCTION_COLOR;
}

static uint32_t make_blind(uint16_t id)
{
    store::put(blind_record{.id = id, .end_positions_set = END_POSITIONS_BOTH});
    store::put(level_control_record{.id = id, .power_on_percent = LEVEL_UNKNOWN});
    return FUNCTION_BLIND | FUNCTION_LEVEL;
}

// The group takes over the settings of its first member, but not what belongs to that device alone.
static uint32_t make_thermostat(uint16_t id, const hkr_record &member)
{
    hkr_record record = member;
    record.id = id;
    record.weekly = {};
    record.external_sensor = "";
    store::put(record);
    return FUNCTION_THERMOSTAT;
}

static uint32_t make_units_like(uint16_t id, const device_record &member)
{
    if (member.has(FUNCTION_BLIND))
        return make_blind(id);
    const hkr_record *thermostat = okue_list_get_hkr_by_id(member.id);
    return thermostat ? make_thermostat(id, *thermostat) : make_switchable(id);
}

static const device_record *create_group(const name_text &name, const device_record &member)
{
    uint32_t id = FIRST_GROUP_ID;
    while (okue_list_get_device_by_id(id) || okue_list_get_groupdevice_by_grouphash(GROUP_HASH_BASE + id))
        id++;
    if (!store::put(group_record{.in_use = 1, .id = id}))
        return nullptr;

    char ain[sizeof(uid_text)];
    snprintf(ain, sizeof ain, "grp%06X", id);
    return store::put(device_record{.state = DEVICE_CONNECTED,
                                    .id = id,
                                    .manufacturer = MANUFACTURER_ZEL,
                                    .ain = ain,
                                    .name = name,
                                    .function_mask = FUNCTION_GROUP | make_units_like(id, member),
                                    .group_hash = GROUP_HASH_BASE + id,
                                    .sort_index = id,
                                    .battery_percent = BATTERY_UNKNOWN,
                                    .battery_low = BATTERY_UNKNOWN,
                                    .power_source = POWER_SOURCE_UNKNOWN});
}

static void change_membership(const group_payload &payload)
{
    auto *unit = store::by_id<device_record>(payload.unit_id);
    if (!unit || unit->has(FUNCTION_GROUP))
        return;
    const device_record *group = payload.group_id != 0
                                     ? okue_list_get_device_by_id(payload.group_id)
                                     : okue_list_get_groupdevice_by_name(payload.group_name.terminated());

    if (payload.operation == GROUP_REMOVE_MEMBER && group && group->group_hash == unit->group_hash)
        unit->group_hash = 0;
    if (payload.operation != GROUP_ADD_MEMBER || !unit->has(MEMBER_FUNCTIONS))
        return;
    if (payload.group_id == 0 && !group)
        group = create_group(payload.group_name, *unit);
    if (group)
        unit->group_hash = group->group_hash;
}

static const on_command change_group(CMD_GROUP, [](const command &received) {
    const auto payload = received.as<group_payload>();
    if (payload.operation != GROUP_SET_MASTER)
        change_membership(payload);
    else if (auto *group = store::by_id<group_record>(payload.group_id))
        group->master_id = payload.unit_id.get();
});

static const on_delete forget_master([](const device_record &device) {
    for (const device_record *candidate : walk(okue_list_get_next_device))
        if (auto *group = candidate->has(FUNCTION_GROUP) ? store::by_id<group_record>(candidate->id) : nullptr)
            if (group->master_id == device.id)
                group->master_id = 0;
});
