// The tables that show how devices are put together: modules, their units, and groups.
#include "core/control_list.h"
#include "core/devices.h"
#include "okulua/device_order.h"
#include "okulua/unit_tables.h"

#include <charconv>

bool lua_push_etsiunit_table(lua_State *L, const etsi_unit_record *unit, table_form form)
{
    luarest_newtable(L, form.compact ? 3 : 6);
    set_integer(L, "UNITTYPE", uint16_t(unit->unit_type));
    set_integer(L, "ETSIDEVICEID", uint16_t(unit->owner_id));
    set_table(L, "interfaces", [&] {
        for (const uint16_t interface : unit->interfaces)
            if (interface != 0)
                append_integer(L, interface);
    });
    if (form.compact)
        return true;

    set_integer(L, "ID", unit->id);
    set_integer(L, "UNITID", unit->unit_id);
    if (okue_list_get_color_control_by_id(unit->id))
        set_sunlight_simulation(L, unit->sunset_simulation, unit->sunrise_simulation);
    return true;
}

static void append_ids_by_unit_id(lua_State *L, const etsi_module_record *module)
{
    uint32_t count = 0;
    for (auto *unit = next_unit_of(module, nullptr); unit; unit = next_unit_of(module, unit))
        count++;
    auto *entries = call_alloc<unit_sort_entry>(count);
    if (!entries)
        return;

    uint32_t filled = 0;
    for (auto *unit = next_unit_of(module, nullptr); unit && filled < count; unit = next_unit_of(module, unit))
        entries[filled++] = {.id = unit->id, .unit_id = unit->unit_id};
    for (const unit_sort_entry &entry : std::span(okulua_sort_units_by_unit_id(entries, filled), filled))
        append_integer(L, entry.id);
    call_release(entries);
}

bool lua_push_etsidevice_table(lua_State *L, const etsi_module_record *module, table_form)
{
    if (!module->in_use)
        return false;
    luarest_newtable(L, 3);
    set_integer(L, "ID", module->id);
    set_integer(L, "discriminator", module->discriminator);
    set_table(L, "etsiunitids", [&] { append_ids_by_unit_id(L, module); });
    return true;
}

void set_group_hash(lua_State *L, const device_record *device)
{
    char digits[sizeof "4294967295"];
    const uint32_t hash = okue_list_get_groupdevice_by_grouphash(device->group_hash) ? device->group_hash.get() : 0;
    set_text(L, "GroupHash", {digits, std::to_chars(digits, std::end(digits), hash).ptr});
}

static void set_temperature_control(lua_State *L, uint32_t group_id)
{
    static constexpr group_temperature_rule NO_CONTROL{.heating = 1, .upper_threshold = 210, .lower_threshold = 160};
    const control_item *item = control_item_of(group_id, CONTROL_GROUP_TEMPERATURE);
    const group_temperature_rule &rule = item ? item->group : NO_CONTROL;
    const device_record *sensor = item ? okue_list_get_device_by_ain(rule.sensor_ain.terminated()) : nullptr;
    set_table(L, "TempControl", 5, [&] {
        set_integer(L, "enabled", rule.enabled);
        set_integer(L, "Sensorid", sensor ? sensor->id : rule.sensor_id);
        set_integer(L, "isHeating", rule.heating);
        set_integer(L, "upperSollwert", rule.upper_threshold);
        set_integer(L, "lowerSollwert", rule.lower_threshold);
    });
}

bool lua_push_group(lua_State *L, const group_record *group, table_form form)
{
    const device_record *device = okue_list_get_device_by_id(group->id);
    if (!device || !group->in_use)
        return false;

    luarest_newtable(L, 8);
    if (!form.compact) {
        const device_record *master = okue_list_get_device_by_id(group->master_id);
        set_integer(L, "ID", group->id);
        set_integer(L, "MasterDeviceID", master && master->present() ? group->master_id.get() : 0);
        set_group_hash(L, device);
        set_temperature_control(L, group->id);
    }
    set_table(L, "subDeviceIdents", [&] {
        for (auto *member = next_group_member(device, nullptr); member; member = next_group_member(device, member))
            if (okulua_device_is_real(member))
                append_text(L, member->ain);
    });
    set_text(L, "Identifyer", device->ain);
    set_text(L, "UID", device->ain);
    set_text(L, "Name", device->name);
    return true;
}
