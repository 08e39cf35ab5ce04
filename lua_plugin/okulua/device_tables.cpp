// The table of a whole device, and the device lists.
#include "core/devices.h"
#include "core/enumeration.h"
#include "core/hex.h"
#include "okulua/device_features.h"
#include "okulua/device_order.h"
#include "okulua/pushmail.h"
#include "okulua/unit_tables.h"
#include "protocol/client/catalogue.h"

#include <charconv>

struct device_form {
    bool with_units;
    bool refresh;
    bool compact;
};

constexpr uint32_t CONFIGURABLE =
    FUNCTION_ETSI_DEVICE | FUNCTION_BUTTON | FUNCTION_ALERT | FUNCTION_ZEL_BUTTON | FUNCTION_THERMOSTAT |
    FUNCTION_POWER_METER | FUNCTION_TEMPERATURE | FUNCTION_PLUG_SOCKET | FUNCTION_REPEATER | FUNCTION_MICROPHONE |
    FUNCTION_GROUP | FUNCTION_ON_OFF | FUNCTION_LEVEL | FUNCTION_COLOR | FUNCTION_HUMIDITY | FUNCTION_ILLUMINANCE;
static_assert(CONFIGURABLE == 0x939FF9);

static constexpr named<uint32_t> MANUFACTURERS[] = {
    {"Siemens", 2},     {"ZEL/Swissvoice", 213},   {"Plantronics", 428}, {"CCT", 849},
    {"Hagenuk", 865},   {"ZEL", MANUFACTURER_ZEL}, {"Philips", 4097},    {"AEG", 4660},
    {"Philips", 33025}, {"GN netcom", 46080},
};

// As "0x%04x" cut to six characters, without the cost of printf.
static void set_code(lua_State *L, const char *key, uint32_t code)
{
    constexpr size_t SHOWN_DIGITS = 4;
    char digits[8];
    const size_t count = std::min<size_t>(std::to_chars(digits, std::end(digits), code, 16).ptr - digits, SHOWN_DIGITS);
    char shown[] = "0x0000";
    std::copy_n(digits, count, shown + strlen(shown) - count);
    set_text(L, key, shown);
}

static bool is_deletable(const device_record *device)
{
    const uint32_t id = device->id;
    if (id >= FIRST_REMOTE_DEVICE_ID)
        return local_box_is_smarthome_master() || !device->connected();
    return id < 1000 || (id >= 2000 && id <= 2999) || (id >= 5000 && id <= 6999);
}

// Lists the device's sub-buttons or units, which `append` is given by id.
static void set_sub_devices(lua_State *L, const char *key, const device_record *device,
                            void (*append)(lua_State *, uint32_t))
{
    lua_newtable(L);
    if (const zelbutton_record *buttons = button_with_sub_buttons(device->id)) {
        for (const uint16_t id : buttons->sub_button_ids)
            if (id != 0 && okue_list_get_button_by_id(id))
                append(L, id);
    } else if (const etsi_module_record *module = module_with_units(device->id)) {
        for (auto *unit = next_unit_of(module, nullptr); unit; unit = next_unit_of(module, unit))
            append(L, unit->id);
    }
    lua_setfield(L, -2, key);
}

static void append_id(lua_State *L, uint32_t id) { append_integer(L, int32_t(id)); }

static void append_ain(lua_State *L, uint32_t id)
{
    if (const device_record *device = okue_list_get_device_by_id(id))
        append_text(L, device->ain);
}

static void set_identity(lua_State *L, const device_record *device, const device_record *state_owner)
{
    const groupdevice_record *group =
        okue_list_get_group_by_id(device->id) ? nullptr : okue_list_get_groupdevice_by_grouphash(device->group_hash);
    const char *product = call_adopt(okue_get_product_name_for(device));
    set_integer(L, "ID", device->id);
    set_text(L, "Name", device->name);
    set_text(L, "ProductName", product ? product : "");
    call_release(product);
    set_integer(L, "FunctionBitMask", device->function_mask);
    set_text(L, "groupIdent", group && group->present() ? group->ain.view() : "");
    if (const char *manufacturer = text_of(MANUFACTURERS, state_owner->manufacturer, nullptr))
        set_text(L, "Manufacturer", manufacturer);
    else
        set_code(L, "Manufacturer", state_owner->manufacturer);
    set_code(L, "Model", device->model());
    set_code(L, "SubModel", device->sub_model());
    set_text(L, "Identifyer", device->ain);
    set_text(L, "UID", device->ain);
    set_text(L, "FWVersion",
             device->firmware_version.empty() ? device->version.view() : device->firmware_version.view());
    set_text(L, "RadioBaseSerial", hex_text(device->radio_base));
    set_integer(L, "IsDeviceSubscribedLocally", device->id < FIRST_REMOTE_DEVICE_ID);
    set_sub_devices(L, "subDeviceIdents", device, append_ain);
}

static void set_state(lua_State *L, const device_record *device, const device_record *state_owner)
{
    set_integer(L, "Valid", state_owner->state);
    set_integer(L, "UpdatePresent", device->update_present);
    set_integer(L, "LastValidChangeTime", state_owner->last_connection_time);
    set_integer(L, "TXBusy", (device->busy & BUSY_TRANSMISSION) != 0);
    set_integer(L, "SubscriptionBusy", (device->busy & BUSY_SUBSCRIPTION) != 0);
    set_integer(L, "DeviceStatusFlags", device->status_flags);
    set_power_supply(L, device);
}

static void set_configuration(lua_State *L, const device_record *device)
{
    set_integer(L, "SortIndex", device->sort_index);
    set_integer(L, "PollInterval", device->poll_interval);
    set_integer(L, "PollTimeout", device->poll_timeout);
    set_group_hash(L, device);
    set_integer(L, "IsConfigSupported", device->has(CONFIGURABLE));
    set_integer(L, "IsDeleteSupported", is_deletable(device));
    set_integer(L, "ShowDevice", 1);
    set_sub_devices(L, "SubDeviceIDs", device, append_id);
    set_integer(L, "IsZigBee", device->has_zigbee_ain());
}

static const device_record *parent_by_id(uint32_t id) { return id != 0 ? okue_list_get_device_by_id(id) : nullptr; }

// False, with nothing pushed, for a template and for a device that is not present.
static bool lua_push_device(lua_State *L, uint32_t id, device_form form)
{
    const device_record *device = zel_home_getcheck_device_by_id(id);
    if (!device || !device->present())
        return false;
    // A unit has no radio link of its own.
    const uint32_t parent_id = parent_device_id(device);
    const device_record *parent = parent_by_id(parent_id);
    const device_record *state_owner = parent && parent->present() ? parent : device;

    luarest_newtable(L, form.compact ? 32 : 34);
    set_identity(L, device, state_owner);
    set_integer(L, "ParentDeviceID", int32_t(parent_id));
    set_state(L, device, state_owner);
    if (!form.compact)
        set_configuration(L, device);
    if (form.with_units)
        set_unit_tables(L, device, form.compact, form.refresh);
    if (form.with_units && !form.compact) {
        lua_push_pushmail(L, device);
        lua_setfield(L, -2, "PushMailConfig");
    }
    return true;
}

static device_sort_entry sort_entry_of(const device_record *device)
{
    const uint32_t parent_index = oku_list_get_sortindex(parent_by_id(parent_device_id(device)));
    return {.id = device->id,
            .key = parent_index != 0 ? parent_index : oku_list_get_sortindex(device),
            .parent_sort_index = parent_index,
            .is_group = device->has(FUNCTION_GROUP)};
}

static int list_devices(lua_State *L, device_form form)
{
    if (!client_initialised())
        return 0;
    const uint32_t capacity = okue_device_count();
    auto *entries = call_alloc<device_sort_entry>(capacity);
    if (!entries)
        return 0;

    uint32_t count = 0;
    for (const device_record *device : walk(zel_home_getcheck_next_device))
        if (count < capacity)
            entries[count++] = sort_entry_of(device);

    lua_newtable(L);
    for (const device_sort_entry &entry : std::span(okulua_sort_device_buffer(entries, count), count)) {
        if (lua_push_device(L, entry.id, form))
            append_value(L);
        REST_shmmutex_unlock_lock();
    }
    return 1;
}

static int get_device(lua_State *L, device_form form)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return client_initialised() && lua_push_device(L, id, form);
}

int pGetDevice(lua_State *L) { return get_device(L, {}); }
int pGetEnhDevice(lua_State *L) { return get_device(L, {.with_units = true, .refresh = true}); }
int pGetDeviceList(lua_State *L) { return list_devices(L, {}); }

int pGetEnhDeviceList(lua_State *L)
{
    const bool compact = wants_short_form(L);
    return list_devices(L, {.with_units = true, .compact = compact});
}
