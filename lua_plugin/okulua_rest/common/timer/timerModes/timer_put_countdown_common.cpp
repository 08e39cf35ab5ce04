// The countdown, which the service keeps as an item of the unit's control.
#include "okulua_rest/common/timer/timer_steps.h"
#include "protocol/payloads/rules.h"

rest_result timer_set_countdown(lua_State *L, const device_record *device, uint32_t action, uint32_t seconds)
{
    if (REST_device_is_thermostat(device))
        return REST_OK;
    return report_sent(L, send_command(device->id, CMD_SWITCH_RULE, countdown_rule(NO_DEVICE, seconds, action)),
                       "timer countdown disable", "timer countdown disable");
}

rest_result put_configuration_timer_countdown(lua_State *L, const timer_target &target, bool enable)
{
    if (!enable)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "countdown{}",
                                   "setting of countdown timer, is only allowed when enabling countdown-timer");
    uint32_t action;
    uint32_t minutes;
    REST_TRY(read_turn_mode(L, TIMER_COUNTDOWN, &action));
    REST_TRY(read_timer_number(L, "time", {1, 60000, "timer.countdown.time out of range (1 .. 60000)"}, &minutes));
    REST_TRY(target.make_way_for(L, enable, TIMER_COUNTDOWN));
    timer_set_countdown(L, target.device, action, minutes * 60);
    return REST_OK;
}

bool set_timer_countdown(lua_State *L, const control_item *item)
{
    const bool runs = item && item->rule.seconds != 0;
    set_table(L, "countdown", [&] {
        if (!runs)
            return;
        set_text(L, "mode", turn_mode_name(item->rule.action != 0));
        set_integer(L, "time", item->rule.seconds / 60);
    });
    return runs;
}
