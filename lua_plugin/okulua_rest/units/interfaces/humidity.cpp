// The humidity interface.
#include "okulua_rest/units/interfaces.h"

constexpr uint8_t MAX_HUMIDITY = 100;

void get_humidityInterface(lua_State *L, const unit_context &unit)
{
    const humidity_record *sensor = okue_list_get_humidity_by_id(unit.id());
    const bool known = sensor && sensor->percent <= MAX_HUMIDITY;

    luarest_newtable(L, 3);
    set_interface_state(L, unit, known);
    if (known) {
        set_integer(L, "relativeHumidity", sensor->percent);
        set_time(L, "lastInfoTime", sensor->time);
    }
    lua_setfield(L, -2, "humidityInterface");
}
