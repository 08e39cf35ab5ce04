// What the thermostat commands may be sent to.
#pragma once

#include "core/devices.h"
#include "okulua/command.h"

// A template id passes without any record.
inline void require_thermostat_or_template(lua_State *L, uint32_t id)
{
    if (!is_template_id(id) && !device_is_template(require_record(L, okue_list_get_device_by_id, id)))
        require_record(L, okue_list_get_hkr_by_id, id);
}
