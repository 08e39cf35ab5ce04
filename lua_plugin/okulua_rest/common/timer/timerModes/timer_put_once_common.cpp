// The timer that switches at one moment, and perhaps back after a while.
#include "core/dates.h"
#include "okulua_rest/common/timer/timer_steps.h"

static rest_result read_moment(lua_State *L, timer_item *item)
{
    static constexpr timer_range RANGE{EARLIEST_DATE, LATEST_DATE,
                                       "timer.once.timestamp out of range (1451602800 .. 2147468400)"};
    uint32_t timestamp;
    REST_TRY(read_turn_mode(L, TIMER_ONCE, &item->action));
    REST_TRY(read_timer_number(L, "timestamp", RANGE, &timestamp));
    item->time = time_unix_timestamp_to_zel_absolute_minutes(timestamp);
    return REST_OK;
}

// Appends the item that switches back, if there is to be one.
static rest_result read_switch_duration(lua_State *L, timer_item *items, size_t *count)
{
    static constexpr timer_range RANGE{0, MINUTES_PER_DAY,
                                       "timer.once.switchDuration.toggleBackTime out of range (0 .. 1440)"};
    char mode[sizeof "toggleBack"];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, mode, "mode"));
    if (strcmp(mode, "permanent") == 0)
        return REST_OK;
    if (strcmp(mode, "toggleBack") != 0)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "mode",
                                   "'%s' is not a valid timer.once.switchDuration.mode", mode);

    uint32_t minutes;
    REST_TRY(read_timer_number(L, "toggleBackTime", RANGE, &minutes));
    items[(*count)++] = {.action = !items[0].action, .time = items[0].time + minutes};
    return REST_OK;
}

rest_result put_configuration_timer_once(lua_State *L, const timer_target &target, bool enable)
{
    timer_item *items = new_timer_items(L, 2, "onceItemList");
    if (!items)
        return REST_ERR_INTERNAL;

    size_t count = 1;
    rest_result result = read_moment(L, &items[0]);
    result |= with_table(L, -1, "switchDuration", [&] { return read_switch_duration(L, items, &count); });
    REST_TRY(result);
    return send_timer_items(L, target, enable, TIMER_ONCE, {items, count}, "timer once");
}

bool get_timer_once_kernel(lua_State *L, timer_entry entry, uint32_t index, uint32_t *first_minutes)
{
    if (is_end_entry(entry))
        return false;
    if (index > 1) {
        luarest_appendError(L, REST_ERR_INTERNAL, "once{}", "timer once has too many items");
        return false;
    }
    if (index == 0) {
        *first_minutes = entry.time();
        set_text(L, "mode", turn_mode_name(entry.action()));
        set_integer(L, "timestamp", timer_absolute_minutes_to_unix_timestamp(entry.time()));
    }
    set_table(L, "switchDuration", [&] {
        set_text(L, "mode", index == 0 ? "permanent" : "toggleBack");
        if (index == 1)
            set_integer(L, "toggleBackTime", entry.time() - *first_minutes);
    });
    return true;
}
