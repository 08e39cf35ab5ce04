// What both interfaces ask about a device and its relatives.
#pragma once

#include "core/relations.h"

bool local_box_is_smarthome_master(); // also true when the service does not say

bool device_is_template(const device_record *device); // by its id or its flag; false for null

// The device that owns a unit or a sub-button; 0 when there is none, and for null.
uint32_t parent_device_id(const device_record *device);

// The device's module or button record, but only when it says that it carries units or sub-buttons.
const etsi_module_record *module_with_units(uint32_t id);
const zelbutton_record *button_with_sub_buttons(uint32_t id);

// The device record of a sub-button slot, when the slot names a button that has one.
const device_record *sub_button_device(uint16_t slot);

bool device_is_battery_powered(const device_record *device);
OKU_EXPORT bool device_externallypowered_get(const device_record *device);
