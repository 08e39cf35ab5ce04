// The illuminance interface.
#include "okulua_rest/units/interfaces.h"

constexpr int32_t MAX_LUX = 100000;

void get_illuminanceInterface(lua_State *L, const unit_context &unit)
{
    const illuminance_record *sensor = okue_list_get_illuminance_by_id(unit.id());
    const bool known = sensor && sensor->lux <= MAX_LUX;

    luarest_newtable(L, 3);
    set_interface_state(L, unit, known);
    if (known) {
        set_integer(L, "lux", sensor->lux);
        set_time(L, "lastInfoTime", sensor->time);
    }
    lua_setfield(L, -2, "illuminanceInterface");
}
