// The REST resource "devices".
#include "core/hex.h"
#include "okulua_rest/common/names.h"
#include "okulua_rest/pushmail.h"
#include "protocol/client/catalogue.h"
#include "protocol/payloads/device.h"

#include <cstdio>

constexpr int DEVICE_KEYS = 23;
constexpr uint32_t FIRST_BUILT_IN_ID = 1000;
constexpr uint32_t LAST_BUILT_IN_ID = 1999;

static constexpr named<uint32_t> MANUFACTURERS[] = {
    {"ZEL", MANUFACTURER_ZEL}, {"SILVERCREST", 0x1002},        {"PHILIPS", 0x100B},
    {"AQARA", 0x1037},         {"SCHNEIDER ELECTRIC", 0x105E}, {"UBISYS", 0x10F2},
    {"OSRAM", 0x110C},         {"NEXENTRO", 0x117A},           {"IKEA", 0x117C},
};

static std::string_view firmware_text(const device_record *device)
{
    if (!device->firmware_version.empty())
        return device->firmware_version.whole();
    return device->version.empty() ? "" : device->version.whole();
}

static void set_product(lua_State *L, const device_record *device)
{
    const char *name = call_adopt(okue_get_product_name_for(device));
    set_text(L, "productName", name ? name : "");
    call_release(name);

    char model[sizeof "0xFFFFFFFF"];
    snprintf(model, sizeof model, "0x%X", device->product_code.get());
    set_text(L, "hardwareModelId", model);
    set_text(L, "manufacturer", text_of(MANUFACTURERS, device->manufacturer, ""));
    set_bool(L, "isZigbeeDevice", device->has_zigbee_ain());
    set_text(L, "firmwareVersion", firmware_text(device));

    const char *category = okue_get_product_category_for(device);
    set_text(L, "productCategory", category ? category : "other");
}

static void set_power_supply(lua_State *L, const device_record *device)
{
    const bool charge_known = device->battery_percent != BATTERY_UNKNOWN;
    set_bool(L, "isBatteryPowered", device_is_battery_powered(device));
    set_bool(L, "isExternallyPowered", device_externallypowered_get(device));
    set_text(L, "batteryState", charge_known ? "known" : "unknown");
    if (!charge_known)
        return;
    set_integer(L, "batteryValue", device->battery_percent);
    if (const int low = device_batterylow_get(device); low == 0 || low == 1)
        set_bool(L, "isBatteryLow", low);
}

static void set_subscription(lua_State *L, const device_record *device)
{
    char serial[2 * sizeof(mac_address) + 1];
    REST_set_maca_serial_string_from_byteArray(device->radio_base.data(), serial);
    if (strcmp(serial, "000000000000") != 0 && strcmp(serial, "FFFFFFFFFFFF") != 0)
        set_text(L, "radioBaseSerial", serial);

    const bool local = device->id < FIRST_REMOTE_DEVICE_ID;
    const bool built_in = device->id >= FIRST_BUILT_IN_ID && device->id <= LAST_BUILT_IN_ID;
    set_bool(L, "isDeviceSubscribedLocally", local);
    set_bool(L, "isDeviceDeletable", !built_in && (local || local_box_is_smarthome_master() || !device->connected()));
}

static void set_unit_uids(lua_State *L, const unit_uid_array &uids)
{
    set_list(L, "unitUids", [&] {
        for (const uid_text &uid : uids)
            append_text(L, uid.whole());
    });
}

static void get_base_device(lua_State *L, const device_record *device, const unit_uid_array &uids)
{
    set_text(L, "UID", device->ain.whole());
    set_text(L, "ain", device->ain.whole());
    set_text(L, "name", device->name);
    REST_BUILD(L, set_product(L, device));
    set_empty_list(L, "icons");
    REST_BUILD(L, set_unit_uids(L, uids));
    set_bool(L, "isConnected", device->connected());
    if (device->connected())
        set_time(L, "lastConnectionTime", device->last_connection_time);
    set_power_supply(L, device);
    REST_BUILD(L, get_base_pushMail(L, device, uids));
    REST_BUILD(L, set_subscription(L, device));
}

static void get_overview_device(lua_State *L, uint32_t update_available)
{
    if (update_available > 1)
        rest_log_error(HERE, "isUpdateAvailable could not be determinded, setting to false, isUpdateAvailable %d",
                       int(update_available));
    set_bool(L, "isUpdateAvailable", update_available == 1);
}

static void build_device(lua_State *L, call_site site, const device_record *device, unit_uid_array *uids,
                         rest_view view)
{
    REST_get_unitUIDs_array_for_device(device, uids);
    run_builder(L, site, [&] { get_base_device(L, device, *uids); });
    if (view == OVERVIEW)
        run_builder(L, site, [&] { get_overview_device(L, device->update_present); });
    else
        run_builder(L, site, [&] { set_table(L, "units", [] {}); });
}

static rest_result respond_with_device(lua_State *L, call_site site, rest_view view)
{
    const device_record *device = addressed_record(L, REST_getcheck_device_by_ain, "no valid device for given UID");
    if (!device)
        return REST_ERR_NOT_FOUND;
    unit_uid_array *uids = REST_alloc_unitUIDs_array(L);
    if (!uids)
        return REST_ERR_INTERNAL;

    begin_object(L, site, DEVICE_KEYS);
    build_device(L, site, device, uids, view);
    return respond_with_object(L);
}

rest_result pGet_overviewDevice(lua_State *L) { return respond_with_device(L, HERE, OVERVIEW); }
rest_result pGet_configurationDevice(lua_State *L) { return respond_with_device(L, HERE, CONFIGURATION); }

rest_result pGet_overviewDevices(lua_State *L)
{
    unit_uid_array *uids = REST_alloc_unitUIDs_array(L);
    if (!uids)
        return REST_ERR_INTERNAL;

    const call_site site = HERE;
    return respond_with_long_list(L, site, "device", REST_getcheck_next_device, DEVICE_KEYS,
                                  [&](const device_record *device) { build_device(L, site, device, uids, OVERVIEW); });
}

rest_result pPut_configurationDevice(lua_State *L)
{
    const device_record *device =
        addressed_record(L, REST_getcheck_device_by_ain, "no valid device found for given UID");
    if (!device)
        return REST_ERR_NOT_FOUND;

    REST_TRY(put_configuration_name(L, device));
    return with_table(L, REQUEST, "pushMail", [&] {
        unit_uid_array *uids = REST_alloc_unitUIDs_array(L);
        if (!uids)
            return REST_ERR_INTERNAL;
        REST_get_unitUIDs_array_for_device(device, uids);
        return put_configuration_pushMail(L, device, *uids);
    });
}

rest_result pDelete_configurationDevice(lua_State *L)
{
    const device_record *device =
        addressed_record(L, REST_getcheck_device_by_ain, "no valid device found for given UID");
    if (!device)
        return REST_ERR_NOT_FOUND;

    return report_sent(L, send_command(device->id, CMD_DELETE, delete_payload{}), nullptr, "delete device");
}
