// "buttonInterface": one key of a button device.
#include "okulua_rest/units/interfaces/alert_button/alert_button.h"

static constexpr action_kind BUTTON{.interface_key = "buttonInterface",
                                    .noun = "button",
                                    .no_memory = "buttonPaylod init failed",
                                    .allowBlinds = true,
                                    .can_toggle = true};

static void get_configuration_buttonInterface(lua_State *L, const device_record *unit, const button_record *button)
{
    get_configuration_switchAction(L, HERE, BUTTON, unit, button->config);
}

void get_buttonInterface(lua_State *L, const unit_context &unit)
{
    const button_record *button = okue_list_get_button_by_id(unit.id());
    luarest_newtable(L, 2);
    set_interface_state(L, unit, button);
    if (button)
        REST_BUILD(L, set_time(L, "lastEventTime", button->last_event_time));
    if (button && unit.configuration)
        REST_BUILD(L, get_configuration_buttonInterface(L, unit.device, button));
    lua_setfield(L, -2, BUTTON.interface_key);
}

rest_result put_buttonInterface(lua_State *L, const unit_context &unit)
{
    if (!unit.configuration || unit.is_group)
        return REST_OK;
    return put_configuration_switchAction(L, BUTTON, unit.device, okue_list_get_button_by_id(unit.id()));
}
