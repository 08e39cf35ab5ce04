// The levelControl interface: a lamp's brightness or a blind's position.
#include "okulua_rest/units/interfaces.h"
#include "protocol/payloads/lamp.h"

void get_levelControlInterface(lua_State *L, const unit_context &unit)
{
    const level_control_record *control = okue_list_get_level_control_by_id(unit.id());
    const bool known = control && control->percent != LEVEL_UNKNOWN;

    luarest_newtable(L, 2);
    set_interface_state(L, unit, known);
    if (known)
        set_integer(L, "level", control->percent);
    lua_setfield(L, -2, "levelControlInterface");
}

rest_result put_levelControlInterface(lua_State *L, const unit_context &unit)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "levelControlInterface", "no valid levelControl-object");
    if (!okue_list_get_level_control_by_id(unit.id()))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "levelControlInterface", "not a valid levelControl unit");

    uint32_t percent;
    REST_TRY(luarest_get_uint32_t_from_table(L, REQUIRED, -1, &percent, "level"));
    if (percent > MAX_PERCENT)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "level", "level out of range (0 .. 100)");

    const level_payload payload{.value = uint8_t(percent), .mode = LEVEL_PERCENT};
    return report_sent(L, send_command(unit.id(), CMD_LEVEL, payload), "levelControl", "levelControl");
}
