// The thermostats for which a window or door contact is the window sensor.
#include "core/thermostats.h"
#include "okulua_rest/common/choices.h"
#include "okulua_rest/units/interfaces/alert_button/alert_button.h"

constexpr const char *KEY = "thermostatDestinationUids";
constexpr size_t MAX_REQUESTED = 127; // further elements are not read

using uid_list = std::span<uid_text>;

static bool contains(uid_list uids, const uid_text &uid)
{
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

void get_configuration_thermostats(lua_State *L, const device_record *contact)
{
    set_list(L, KEY, [&] {
        for (auto *pair = next_window_thermostat(contact, nullptr); pair; pair = next_window_thermostat(contact, pair))
            append_text(L, pair->thermostat);
    });
    set_unit_choices(L, "availableThermostats", is_full_thermostat);
}

static rest_result collect_coupled(lua_State *L, const device_record *contact, uid_list *coupled)
{
    size_t count = 0;
    for (auto *pair = next_window_thermostat(contact, nullptr); pair; pair = next_window_thermostat(contact, pair))
        count++;
    auto *uids = call_alloc<uid_text>(count);
    if (!uids) {
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "error putting together coupled thermostats");
        return luarest_appendError(L, REST_ERR_INTERNAL, KEY, "error getting coupled thermostats for sensor");
    }
    *coupled = {uids, count};
    const hkr_window_sensor_record *pair = nullptr;
    for (uid_text &uid : *coupled)
        if (pair = next_window_thermostat(contact, pair); pair)
            uid = pair->thermostat;
    return REST_OK;
}

static rest_result report_unreadable_list(lua_State *L)
{
    return luarest_appendError(L, REST_ERR_INTERNAL, KEY, "error getting UIDs from table");
}

static rest_result collect_requested(lua_State *L, uid_list *requested)
{
    const size_t count = std::min(length_with_holes(L), MAX_REQUESTED);
    auto *uids = call_alloc<uid_text>(count);
    if (!uids) {
        luarest_appendError(L, REST_ERR_INTERNAL, KEY, "error setting values from thermostatDestTable");
        return report_unreadable_list(L);
    }
    *requested = {uids, count};
    int element = 0;
    for (uid_text &slot : *requested) {
        uid_buffer uid;
        if (luarest_get_raw_string_from_table(L, -1, ++element, uid) != REST_OK)
            return luarest_appendError(L, REST_ERR_INVALID_UID, KEY, "thermostatDestinationUID not valid");
        const device_record *unit = REST_getcheck_unit_by_ain(uid);
        if (!unit || !unit->present() || !is_full_thermostat(unit)) {
            luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                "provided thermostatUID %s does not belong to a valid thermostat unit with external "
                                "sensor capability",
                                uid);
            return report_unreadable_list(L);
        }
        slot = unit->ain;
    }
    return REST_OK;
}

static rest_result change_coupling(lua_State *L, window_sensor_operation operation, const device_record *contact,
                                   const uid_text &thermostat_uid)
{
    const bool adding = operation == WINDOW_SENSOR_ADD;
    const device_record *thermostat = REST_getcheck_unit_by_ain(thermostat_uid.terminated());
    if (!thermostat)
        return luarest_appendError(L, REST_ERR_INTERNAL, KEY,
                                   "could not find valid unit for provided thermostatUID %s for %s",
                                   thermostat_uid.terminated(), adding ? "adding" : "deletion");
    if (!send_window_sensor(thermostat->id, operation, contact->ain))
        return luarest_appendError(L, REST_ERR_INTERNAL, nullptr,
                                   "send alertInterface.thermostatDestinationUID payload %s failed",
                                   adding ? "add" : "delete");
    return REST_OK;
}

static rest_result alert_delete_thermostatDestinationUid(lua_State *L, const device_record *contact,
                                                         const uid_text &thermostat_uid)
{
    return change_coupling(L, WINDOW_SENSOR_REMOVE, contact, thermostat_uid);
}

static rest_result replace_couplings(lua_State *L, const device_record *contact)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_INVALID_UID, KEY, "thermostatDestinationUids is not an array");
    uid_list coupled, requested;
    REST_TRY(collect_coupled(L, contact, &coupled));
    REST_TRY(collect_requested(L, &requested));

    for (const uid_text &uid : requested)
        if (!contains(coupled, uid))
            REST_TRY(change_coupling(L, WINDOW_SENSOR_ADD, contact, uid));

    // An empty list removes all that it can; any other stops at the first failure.
    rest_result result = REST_OK;
    for (const uid_text &uid : coupled) {
        if (!contains(requested, uid))
            result |= alert_delete_thermostatDestinationUid(L, contact, uid);
        if (rest_failed(result) && !requested.empty())
            break;
    }
    return result;
}

rest_result put_configuration_thermostats(lua_State *L, const device_record *contact)
{
    lua_getfield(L, -1, KEY);
    const rest_result result = lua_isnil(L, -1) ? REST_OK : replace_couplings(L, contact);
    lua_pop(L, 1);
    return result;
}
