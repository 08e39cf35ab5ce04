#include "core/devices.h"

bool local_box_is_smarthome_master()
{
    const box_master_record *master = okue_list_get_is_box_master();
    return !master || master->is_master;
}

bool device_is_template(const device_record *device)
{
    return device && (is_template_id(device->id) || device->has(FUNCTION_TEMPLATE));
}

uint32_t parent_device_id(const device_record *device)
{
    if (!device)
        return 0;
    if (const etsi_unit_record *unit = okue_list_get_etsiUnit_by_id(device->id))
        return unit->owner_id;
    const zelbutton_record *owner = okue_list_get_button_by_id(device->id) ? owner_of_button(device->id) : nullptr;
    return owner ? owner->id.get() : 0;
}

const etsi_module_record *module_with_units(uint32_t id)
{
    const etsi_module_record *module = okue_list_get_etsiModule_by_id(id);
    return module && module->in_use ? module : nullptr;
}

const zelbutton_record *button_with_sub_buttons(uint32_t id)
{
    const zelbutton_record *button = okue_list_get_zelbutton_by_id(id);
    return button && button->has_sub_buttons ? button : nullptr;
}

const device_record *sub_button_device(uint16_t slot)
{
    return slot != 0 && okue_list_get_button_by_id(slot) ? okue_list_get_device_by_id(slot) : nullptr;
}

static bool has_power_source(const device_record *device, uint16_t source)
{
    return device && device->power_source != POWER_SOURCE_UNKNOWN && (device->power_source & source);
}

bool device_is_battery_powered(const device_record *device)
{
    return (device && device->battery_percent != BATTERY_UNKNOWN) || has_power_source(device, POWER_SOURCE_BATTERY);
}

bool device_externallypowered_get(const device_record *device)
{
    return has_power_source(device, POWER_SOURCE_EXTERNAL);
}
