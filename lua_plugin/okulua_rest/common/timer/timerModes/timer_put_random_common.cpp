// The timer that switches at random, within a daily window between two dates.
#include "core/dates.h"
#include "okulua_rest/common/timer/timer_steps.h"

struct random_key {
    const char *key;
    random_value index;
    uint32_t start;
};

static constexpr random_key KEYS[] = {
    {"maxTurnOnOffDuration", RANDOM_DURATION, START_RANDOM},
    {"startDate", RANDOM_START_DATE, START_ABSOLUTE},
    {"endDate", RANDOM_END_DATE, START_ABSOLUTE},
    {"startTimePerDay", RANDOM_START_TIME, START_DAY},
    {"endTimePerDay", RANDOM_END_TIME, START_DAY},
};

static rest_result put_configuration_timer_random_value(lua_State *L, const random_key &value, timer_item *item)
{
    static constexpr timer_range MINUTES{0, MINUTES_PER_DAY - 1, "timer.random value out of range (0 .. 1439)",
                                         "startTimePerDay/endTimePerDay"};
    static constexpr timer_range DATES{
        EARLIEST_DATE, LATEST_DATE, "timer.random.date out of range (1451602800 .. 2147468400)", "startDate/endDate"};
    const bool is_date = value.start == START_ABSOLUTE;
    uint32_t number;
    REST_TRY(read_timer_number(L, value.key, is_date ? DATES : MINUTES, &number));
    *item = {.action = value.index,
             .time = is_date ? time_unix_timestamp_to_zel_absolute_minutes(number) : number,
             .loop = value.index == RANDOM_END_TIME ? LOOP_REPEAT : LOOP_NEXT,
             .start = value.start};
    return REST_OK;
}

rest_result put_configuration_timer_random(lua_State *L, const timer_target &target, bool enable)
{
    timer_item *items = new_timer_items(L, RANDOM_VALUE_COUNT, "randomItemList");
    if (!items)
        return REST_ERR_INTERNAL;

    items[RANDOM_HEADER] = {.action = RANDOM_HEADER, .time = 1, .loop = LOOP_NEXT, .start = START_RANDOM};
    rest_result result = REST_OK;
    for (const random_key &value : KEYS)
        result |= put_configuration_timer_random_value(L, value, &items[value.index]);
    REST_TRY(result);
    return send_timer_items(L, target, enable, TIMER_RANDOM, {items, RANDOM_VALUE_COUNT}, "timer random");
}

bool get_timer_random_kernel(lua_State *L, timer_entry entry)
{
    if (is_end_entry(entry))
        return false;
    for (const random_key &value : KEYS)
        if (value.index == entry.action())
            set_integer(L, value.key,
                        value.start == START_ABSOLUTE ? timer_absolute_minutes_to_unix_timestamp(entry.time())
                                                      : int32_t(entry.time()));
    return true;
}
