// The timer that is on for a while, off for a while, and starts again.
#include "okulua_rest/common/timer/timer_steps.h"

// An entry holds the wait before its action, so the one that turns on holds the time spent off.
static const char *key_of(uint32_t action) { return action == TIMER_ACTION_ON ? "offTime" : "onTime"; }

static rest_result put_configuration_timer_rhythmic_value(lua_State *L, uint32_t action, timer_item *item)
{
    item->action = action;
    return read_timer_number(L, key_of(action),
                             {1, 720, "timer.rhythmic.time out of range (1 .. 720)", "onTime/offTime"}, &item->time);
}

rest_result put_configuration_timer_rhythmic(lua_State *L, const timer_target &target, bool enable)
{
    timer_item *items = new_timer_items(L, 2, "rhythmicItemList");
    if (!items)
        return REST_ERR_INTERNAL;

    rest_result result = put_configuration_timer_rhythmic_value(L, TIMER_ACTION_OFF, &items[0]);
    result |= put_configuration_timer_rhythmic_value(L, TIMER_ACTION_ON, &items[1]);
    REST_TRY(result);
    return send_timer_items(L, target, enable, TIMER_RHYTHMIC, {items, 2}, "timer rhythmic");
}

bool get_timer_rhythmic_kernel(lua_State *L, timer_entry entry)
{
    if (is_end_entry(entry))
        return false;
    set_integer(L, key_of(entry.action()), entry.time());
    return true;
}
