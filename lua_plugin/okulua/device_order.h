// The user's order of devices and units.
#pragma once

#include "protocol/client.h"

// These layouts are shared with other modules, through the exported sorts.
struct device_sort_entry {
    uint32_t id;
    uint32_t key; // the parent's sort index when it has one, else the device's own
    uint32_t secondary_key;
    uint32_t parent_sort_index;
    uint8_t is_group;
};

struct unit_sort_entry {
    uint32_t id;
    uint32_t sort_index;
    uint32_t unit_id;
    uint32_t unused[2];
};
static_assert(sizeof(device_sort_entry) == 20 && sizeof(unit_sort_entry) == 20);

// A group takes the place of its first member. 0 for null.
uint32_t oku_list_get_sortindex(const device_record *device);

// All three are stable, and give the array back.
device_sort_entry *okulua_sort_device_buffer(device_sort_entry *entries, uint32_t count);
unit_sort_entry *okulua_sort_units_by_sortindex(unit_sort_entry *entries, uint32_t count);
unit_sort_entry *okulua_sort_units_by_unit_id(unit_sort_entry *entries, uint32_t count);

// The same for other modules; null for a null array.
OKU_EXPORT device_sort_entry *okudevice_enhsort(device_sort_entry *entries, uint32_t count);
OKU_EXPORT unit_sort_entry *okudevice_sort(unit_sort_entry *entries, uint32_t count);
OKU_EXPORT unit_sort_entry *okuunit_sort(unit_sort_entry *entries, uint32_t count);

// The devices that are no templates; a null `previous` starts the walk.
const device_record *zel_home_getcheck_next_device(const device_record *previous);
const device_record *zel_home_getcheck_device_by_id(uint32_t id);
