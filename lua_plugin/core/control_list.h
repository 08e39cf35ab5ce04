// The automatic rules of a unit.
#pragma once

#include "protocol/client/control_list.h"

// The unit's item of that type, or null.
inline const control_item *control_item_of(uint32_t id, control_item_type type)
{
    const control_record *control = zel_home__controlList_getById(global_data.control_list, id);
    return control ? zel_home__controlList_searchItemInControl_byType(control, type) : nullptr;
}
