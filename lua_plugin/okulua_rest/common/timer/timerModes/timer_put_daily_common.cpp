// The daily timer: on, off or both at a minute of every day.
#include "okulua_rest/common/timer/timer_steps.h"

static rest_result put_configuration_timer_daily_event(lua_State *L, uint32_t action, timer_item *item)
{
    item->action = action;
    return read_timer_number(L, "time", {0, MINUTES_PER_DAY - 1, "timer.daily.time out of range (0 .. 1439)"},
                             &item->time);
}

rest_result put_configuration_timer_daily(lua_State *L, const timer_target &target, bool enable)
{
    timer_item *items = new_timer_items(L, 2, "dailyItemList");
    if (!items)
        return REST_ERR_INTERNAL;

    size_t count = 0;
    for (const uint32_t action : {TIMER_ACTION_ON, TIMER_ACTION_OFF})
        REST_TRY(with_table(L, -1, turn_mode_name(action),
                            [&] { return put_configuration_timer_daily_event(L, action, &items[count++]); }));
    return send_timer_items(L, target, enable, TIMER_DAILY, {items, count}, "timer daily");
}

bool get_timer_daily_kernel(lua_State *L, timer_entry entry)
{
    if (is_end_entry(entry))
        return false;
    set_table(L, entry.action() == TIMER_ACTION_ON ? "turnOn" : "turnOff",
              [&] { set_integer(L, "time", entry.time()); });
    return true;
}
