// The timer by which a group of sockets heats or cools: a weekly list says which of two thresholds applies.
#include "okulua_rest/common/timer/group_temperature_control.h"
#include "okulua_rest/common/timer/timerModes/unit_modes.h"
#include "okulua_rest/common/timer/timer_steps.h"

static constexpr named<uint32_t> THRESHOLDS[] = {{"lowerThreshold", TIMER_ACTION_OFF},
                                                 {"upperThreshold", TIMER_ACTION_ON}};

static void get_configuration_timer_groupTemperatureWeekly_properties(lua_State *L,
                                                                      const groupWeekly_properties &properties)
{
    set_text(L, "sensorUid", properties.sensorUid);
    set_number(L, "lowerThresholdTemperature", properties.lowerThresholdTemperature);
    set_number(L, "upperThresholdTemperature", properties.upperThresholdTemperature);
    set_bool(L, "heatingModeEnabled", properties.heatingModeEnabled);
    REST_BUILD(L, set_list(L, "availableSensors", [&] {
                   for (const device_record *unit : walk(REST_getcheck_next_unit))
                       if (REST_device_is_temperatureSensor(unit))
                           append_text(L, unit->ain.whole());
               }));
}

static void get_configuration_timer_groupTemperatureWeekly_groupWeekly(lua_State *L, const timer_ring &ring)
{
    lua_newtable(L);
    for (const timer_entry entry : ring.is_placeholder() ? ring.entries().first(0) : ring.entries()) {
        lua_newtable(L);
        set_integer(L, "time", rest_week_time(entry));
        if (const char *threshold = text_of(THRESHOLDS, entry.action(), nullptr))
            set_text(L, "groupTemperature", threshold);
        else
            rest_log_error(HERE, "no valid action in groupWeekly timer");
        append_value(L);
    }
    luarest_setList(L, -2, "groupWeekly");
}

bool get_configuration_timer_groupTemperatureWeekly(lua_State *L, const device_record *group, const timer_slot &slot)
{
    const groupWeekly_properties properties = timer_set_groupWeeklyProperties_via_controlItem(group);
    const timer_ring ring(slot.first_entry);
    lua_newtable(L);
    REST_BUILD(L, get_configuration_timer_groupTemperatureWeekly_properties(L, properties));
    REST_BUILD(L, get_configuration_timer_groupTemperatureWeekly_groupWeekly(L, ring));
    lua_setfield(L, -2, "groupTemperatureWeekly");
    return slot.enabled && properties.enabled && !ring.is_placeholder();
}

static bool require_socket_group(lua_State *L, const device_record *device, rest_result code, const char *field)
{
    if (REST_group_has_plugSocket(device))
        return true;
    luarest_appendError(L, code, field, "provided unit %s doesn't allow for a groupWeeklyTemperature timer",
                        device->ain.terminated());
    return false;
}

static bool is_config_valid_timer_groupWeekly(lua_State *L, uint32_t count, const device_record *group)
{
    if (!require_socket_group(L, group, REST_ERR_INVALID_VALUE, "groupWeekly[]"))
        return false;
    if (count < 2)
        luarest_appendError(L, REST_ERR_MISSING, "groupWeekly[]", "no valid timer config set for chosen timerMode");
    return count >= 2;
}

static bool is_config_valid_timer_groupWeekly_properties(lua_State *L, const device_record *group)
{
    if (!require_socket_group(L, group, REST_ERR_MISSING, "groupWeeklyTemperature{}"))
        return false;
    if (timer_set_groupWeeklyProperties_via_controlItem(group).sensorValid)
        return true;
    luarest_appendError(L, REST_ERR_MISSING, "groupWeeklyTemperature{}",
                        "no sensorUid configured for re-enabling groupWeeklyTemperature timer");
    return false;
}

static rest_result send_groupTemperatureWeekly_properties_payload(lua_State *L, const device_record *group,
                                                                  const groupWeekly_properties &properties)
{
    if (!REST_group_has_plugSocket(group))
        return luarest_appendError(L, REST_ERR_INCONSISTENT, "groupTemperatureWeekly",
                                   "provided device %s does not have groupTemperatureWeekly timer properties",
                                   group->ain.terminated());
    return report_sent(L, timer_send_groupTemperatureWeekly_properties(group, properties), "groupTemp properties",
                       "groupTemperature properties");
}

rest_result reenable_group_temperature_control(lua_State *L, const device_record *group, uint32_t count)
{
    const bool has_list = is_config_valid_timer_groupWeekly(L, count, group);
    if (!is_config_valid_timer_groupWeekly_properties(L, group) || !has_list)
        return REST_ERR_INVALID_VALUE;
    groupWeekly_properties properties = timer_set_groupWeeklyProperties_via_controlItem(group);
    properties.enabled = true;
    return send_groupTemperatureWeekly_properties_payload(L, group, properties);
}

static rest_result read_sensor(lua_State *L, groupWeekly_properties *properties)
{
    char uid[sizeof(uid_text)];
    const presence need = properties->enabled && !properties->sensorValid ? REQUIRED : OPTIONAL;
    const rest_result found = luarest_get_string_from_table(L, need, -1, uid, "sensorUid");
    if (found == REST_ABSENT)
        return REST_OK;
    if (found != REST_OK)
        return luarest_appendError(L, REST_ERR_MISSING, "sensorUid",
                                   "no valid sensorUid configured needed for groupWeeklyTemperature timer");

    const device_record *sensor = REST_getcheck_unit_by_ain(uid);
    if (!sensor)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sensorUid", "no valid unit for sensorUid %s found", uid);
    if (!REST_device_is_temperatureSensor(sensor))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sensorUid",
                                   "sensorUid %s does not belong to a unit which can be used as a temperature sensor",
                                   uid);
    properties->sensorUid = uid;
    properties->sensorValid = properties->changed = true;
    return REST_OK;
}

static rest_result read_threshold(lua_State *L, const char *key, float *degrees, bool *changed)
{
    if (luarest_get_float_from_table(L, OPTIONAL, -1, degrees, key) != REST_OK)
        return REST_OK;
    if (!(*degrees >= -5 && *degrees <= 50))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "%s out of range (-5.0 .. 50.0)", key);
    *changed = true;
    return REST_OK;
}

static rest_result read_properties(lua_State *L, bool enable, groupWeekly_properties *properties)
{
    properties->changed = properties->enabled != enable;
    properties->enabled = enable;
    REST_TRY(read_sensor(L, properties));
    REST_TRY(
        read_threshold(L, "lowerThresholdTemperature", &properties->lowerThresholdTemperature, &properties->changed));
    REST_TRY(
        read_threshold(L, "upperThresholdTemperature", &properties->upperThresholdTemperature, &properties->changed));
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &properties->heatingModeEnabled, "heatingModeEnabled") == REST_OK)
        properties->changed = true;
    return REST_OK;
}

static rest_result read_item(lua_State *L, timer_item *item)
{
    char name[sizeof "lowerThreshold"];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, "groupTemperature"));
    const auto action = value_of(THRESHOLDS, name);
    if (!action)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "groupTemperature",
                                   "no valid timer.groupWeekly.groupTemperature found");
    item->action = *action;
    return read_week_time(L, TIMER_GROUP_TEMPERATURE, false, &item->time);
}

static rest_result check_sequence(lua_State *L, std::span<const timer_item> sorted)
{
    for (size_t i = 1; i < sorted.size(); i++) {
        if (sorted[i].time == sorted[i - 1].time)
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "groupWeekly[].time",
                                       "timer.groupWeekly.time %d duplicate", int(sorted[i].time));
        if (sorted[i].action == sorted[i - 1].action)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "groupTemperature",
                                       "timer.groupWeekly action is not allowed to repeat in subsequent items, e.g. "
                                       "set it to [0]off->[1]on->[2]off..., error at index #%zu",
                                       i);
    }
    return REST_OK;
}

static rest_result read_list(lua_State *L, bool enable, timer_payload *payload)
{
    const size_t count = lua_objlen(L, -1);
    if (count > MAX_WEEKLY_ENTRIES)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "groupWeekly[]",
                                   "too many items in timer.groupWeekly, up to 140 are allowed");
    if (count % 2 != 0)
        return luarest_appendError(L, REST_ERR_INCONSISTENT, "groupWeekly[]",
                                   "please provide an even amount of items in timer.groupWeekly");
    timer_item *items = new_timer_items(L, count, "groupWeeklyItemList");
    if (!items)
        return REST_ERR_INTERNAL;

    for (size_t i = 0; i < count; i++) {
        const rest_result read = with_element(L, -1, i + 1, [&] { return read_item(L, &items[i]); });
        if (read == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "groupWeekly[]", "timer.groupWeekly not valid");
        REST_TRY(read);
    }
    sort_timer_items({items, count});
    REST_TRY(check_sequence(L, {items, count}));
    set_timer_payload(payload, state_for(enable), TIMER_GROUP_TEMPERATURE, {items, count});
    call_release(items);
    return REST_OK;
}

rest_result put_configuration_timer_groupTemperatureWeekly(lua_State *L, const timer_target &target, bool enable)
{
    const device_record *group = target.device;
    timer_payload payload{.mode = TIMER_GROUP_TEMPERATURE};
    const uint32_t stored_count = get_payload_from_configured_timeTableEntries(
        group, &payload, target.stored(TIMER_GROUP_TEMPERATURE).first_entry);
    groupWeekly_properties properties = timer_set_groupWeeklyProperties_via_controlItem(group);
    REST_TRY(read_properties(L, enable, &properties));

    const rest_result list = with_table(L, -1, "groupWeekly", [&] { return read_list(L, enable, &payload); });
    REST_TRY(list);
    const bool has_list = list == REST_OK || is_config_valid_timer_groupWeekly(L, stored_count, group);
    if (!properties.sensorValid)
        return luarest_appendError(L, REST_ERR_MISSING, "groupTemperatureWeekly.sensorUid",
                                   "no valid sensorUid detected for timer.groupTemperatureWeekly");
    if (!has_list)
        return luarest_appendError(L, REST_ERR_MISSING, "groupTemperatureWeekly.groupWeekly[]",
                                   "no valid timer.groupTemperatureWeekly.groupWeekly array found");

    REST_TRY(target.make_way_for(L, enable && properties.changed, TIMER_GROUP_TEMPERATURE));
    if (list == REST_OK)
        REST_TRY(send_timer_payload(L, group, payload, "timer groupWeekly"));
    return properties.changed ? send_groupTemperatureWeekly_properties_payload(L, group, properties) : REST_OK;
}
