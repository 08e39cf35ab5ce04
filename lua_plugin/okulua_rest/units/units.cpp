// The REST resource "units".
#include "okulua_rest/common/names.h"
#include "okulua_rest/units/interfaces.h"
#include "okulua_rest/units/statistics/statistics_get.h"
#include "okulua_rest/units/timer/unit_timer.h"

constexpr int UNIT_KEYS = 13;
constexpr uint32_t SWITCHABLE =
    FUNCTION_PLUG_SOCKET | FUNCTION_ON_OFF | FUNCTION_LIGHT | FUNCTION_LEVEL | FUNCTION_COLOR;

static constexpr named<uint32_t> UNIT_TYPES[] = {
    {"simpleOnOffSwitchable", 256},
    {"simpleLevelControllable", 258},
    {"simpleLevelControllableSwitchable", 260},
    {"acOutlet", 262},
    {"acOutletSimplePowerMetering", 263},
    {"simpleLight", 264},
    {"dimmableLight", 265},
    {"simpleDoorLock", 267},
    {"simpleDoorBell", 268},
    {"simpleTemperatureSensor", 270},
    {"simpleHumiditySensor", 271},
    {"simpleButton", 273},
    {"colorBulb", 277},
    {"dimmableColorBulb", 278},
    {"blind", UNIT_TYPE_BLIND},
    {"lamellar", UNIT_TYPE_LAMELLAR},
    {"simpleDetector", 512},
    {"doorOpenCloseDetector", UNIT_TYPE_DOOR_CONTACT},
    {"windowOpenCloseDetector", UNIT_TYPE_WINDOW_CONTACT},
    {"motionDetector", UNIT_TYPE_MOTION},
    {"smokeDetector", UNIT_TYPE_SMOKE},
    {"gasDetector", UNIT_TYPE_GAS},
    {"floodDetector", UNIT_TYPE_FLOOD},
    {"glassBreakDetector", UNIT_TYPE_GLASS_BREAK},
    {"vibrationDetector", UNIT_TYPE_VIBRATION},
    {"siren", 640},
    {"illuminanceSensor", 896},
    {"genericApplicationLogic", 1041},
    {"zelMeter", 65281},
    {"zelMeterFeedIn", 65284},
};

// By function class; the first row that matches wins.
static constexpr named<uint32_t> GROUP_TYPES[] = {
    {"blindGroup", FUNCTION_BLIND},
    {"switchableGroup", SWITCHABLE},
    {"thermostatGroup", FUNCTION_THERMOSTAT},
};
static constexpr named<uint32_t> DEVICE_TYPES[] = {
    {"zelButton", FUNCTION_BUTTON | FUNCTION_ZEL_BUTTON},
    {"zelPlugSocket", FUNCTION_PLUG_SOCKET},
    {"zelThermostat", FUNCTION_THERMOSTAT},
    {"zelMeter", FUNCTION_SMARTMETER | FUNCTION_POWER_METER},
};

static const char *type_by_class(std::span<const named<uint32_t>> types, const device_record *device,
                                 const char *fallback)
{
    for (const auto &type : types)
        if (device->has(type.value))
            return type.text;
    return fallback;
}

static const char *unit_type_name(const unit_context &unit)
{
    if (const etsi_unit_record *etsi_unit = okue_list_get_etsiUnit_by_id(unit.id()))
        return text_of(UNIT_TYPES, etsi_unit->unit_type, "generic");
    if (unit.is_group)
        return type_by_class(GROUP_TYPES, unit.device, "otherGroup");
    if (REST_device_is_widgetscreen(unit.device))
        return "zelWidgetButton";
    return type_by_class(DEVICE_TYPES, unit.device, "generic");
}

static unit_context context_of(const device_record *device, rest_view view)
{
    return {device, REST_device_is_group(device), device->connected(), view == CONFIGURATION};
}

static uid_text owner_uid(lua_State *L, const device_record *unit)
{
    const uint32_t parent_id = REST_get_parent_device_id(unit);
    if (const device_record *owner = parent_id ? okue_list_get_device_by_id(parent_id) : unit)
        return owner->ain.view();
    luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "no parent device found for parentDeviceId %d", int(parent_id));
    return {};
}

static void get_base_unit(lua_State *L, const unit_context &unit)
{
    const device_record *device = unit.device;
    set_text(L, "UID", device->ain.whole());
    set_text(L, "ain", device->ain.whole());
    set_text(L, "name", device->name);
    set_empty_list(L, "icons");
    set_bool(L, "isConnected", unit.is_group ? group_has_connected_member(device) : unit.connected);
    REST_BUILD(L, set_text(L, "unitType", unit_type_name(unit)));
    set_bool(L, "isGroupUnit", unit.is_group);

    const uid_text owner = owner_uid(L, device);
    set_text(L, "parentUid", owner.whole());
    if (unit.is_group)
        return;
    set_text(L, "deviceUid", owner.whole());
    const groupdevice_record *group = okue_list_get_groupdevice_by_grouphash(device->group_hash);
    set_text(L, "groupUid", group && group->present() ? group->ain.view() : "");
}

// What the list of all units shows.
static void build_unit(lua_State *L, call_site site, const unit_context &unit)
{
    if (unit.device->present())
        run_builder(L, site, [&] { get_base_unit(L, unit); });
    run_builder(L, site, [&] { get_base_unit_interfaces(L, unit); });
}

static void push_whole_unit(lua_State *L, call_site site, const unit_context &unit)
{
    begin_object(L, site, UNIT_KEYS);
    build_unit(L, site, unit);
    run_builder(L, site, [&] { get_base_unit_timer(L, unit); });

    if (REST_device_has_statistic(unit.device))
        run_builder(L, site, [&] { get_base_unit_statistics(L, unit); });
}

static rest_result respond_with_unit(lua_State *L, call_site site, rest_view view, const char *not_found)
{
    const device_record *device = addressed_record(L, REST_getcheck_unit_by_ain, not_found);
    if (!device)
        return REST_ERR_NOT_FOUND;
    push_whole_unit(L, site, context_of(device, view));
    return respond_with_object(L);
}

// The array is allocated before the device is looked up: without memory the answer is 4000, whatever the UID names.
static rest_result respond_with_children(lua_State *L, call_site site, rest_view view)
{
    const char *ain = luarest_getUID(L);
    if (!ain)
        return luarest_appendError(L, REST_ERR_NO_UID, "UID", "no UID found");
    unit_uid_array *uids = REST_alloc_unitUIDs_array(L);
    if (!uids)
        return REST_ERR_INTERNAL;
    const device_record *device = REST_getcheck_device_by_ain(ain);
    if (!device)
        return luarest_appendError(L, REST_ERR_NOT_FOUND, "UID", "no valid device found for given UID");

    REST_get_unitUIDs_array_for_device(device, uids);
    lua_newtable(L);
    for (const uid_text &uid : *uids) {
        const device_record *unit = REST_getcheck_unit_by_ain(uid.terminated());
        if (!unit)
            break;
        push_whole_unit(L, site, context_of(unit, view));
        append_value(L);
    }
    return respond_with_list(L);
}

static rest_result put_base_unit(lua_State *L, rest_view view)
{
    const device_record *device = addressed_record(L, REST_getcheck_unit_by_ain, "no valid unit found for given UID");
    if (!device)
        return REST_ERR_NOT_FOUND;

    const unit_context unit = context_of(device, view);
    const rest_result interfaces = with_table(L, REQUEST, "interfaces", [&] { return put_unit_interfaces(L, unit); });
    if (view == OVERVIEW && interfaces == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, "interfaces", "no valid interfaces object");
    if (view == OVERVIEW || rest_failed(interfaces))
        return interfaces;

    REST_TRY(put_configuration_name(L, device));
    return with_table(L, REQUEST, "timer", [&] { return put_configuration_timer(L, unit); });
}

rest_result pGet_overviewUnits(lua_State *L)
{
    const call_site site = HERE;
    return respond_with_long_list(L, site, "unit", REST_getcheck_next_unit, UNIT_KEYS,
                                  [&](const device_record *unit) { build_unit(L, site, context_of(unit, OVERVIEW)); });
}

rest_result pGet_overviewUnit(lua_State *L)
{
    return respond_with_unit(L, HERE, OVERVIEW, "no valid unit for given uid");
}
rest_result pGet_configurationUnit(lua_State *L)
{
    return respond_with_unit(L, HERE, CONFIGURATION, "no valid unit found for given uid");
}
rest_result pGet_overviewUnits_childs(lua_State *L) { return respond_with_children(L, HERE, OVERVIEW); }
rest_result pGet_configurationUnits_childs(lua_State *L) { return respond_with_children(L, HERE, CONFIGURATION); }
rest_result pPut_overviewUnit(lua_State *L) { return put_base_unit(L, OVERVIEW); }
rest_result pPut_configurationUnit(lua_State *L) { return put_base_unit(L, CONFIGURATION); }
