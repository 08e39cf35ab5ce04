#include "okulua_rest/units/interfaces/fixed_period.h"

#include "core/timers.h"

struct span_keys {
    const char *start;
    const char *end;
    uint32_t least;
    uint32_t most;
    uint32_t most_in_error;
};
static constexpr span_keys DATES{"startDate", "endDate", EARLIEST_DATE, LATEST_DATE, INT32_MAX};
static constexpr span_keys DAILY_TIMES{"startTimePerDay", "endTimePerDay", 0, MINUTES_PER_DAY - 1, MINUTES_PER_DAY - 1};

static rest_result read_span(lua_State *L, period_owner owner, const span_keys &keys, uint32_t *start, uint32_t *end)
{
    const char *path = owner == PERIOD_OF_NOISE_CONTROL ? "noiseControl." : "";
    const auto read = [&](const char *key, uint32_t *value) {
        const rest_result found = luarest_get_uint32_t_from_table(L, OPTIONAL, -1, value, key);
        if (found == REST_OK && (*value < keys.least || *value > keys.most))
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "%sfixedActivePeriod.%s out of range (%u .. %u)",
                                       path, key, keys.least, keys.most_in_error);
        return found;
    };
    const rest_result has_start = read(keys.start, start);
    REST_TRY(has_start);
    const bool check_range = has_start == REST_OK || owner == PERIOD_OF_NOISE_CONTROL;
    const rest_result has_end =
        check_range ? read(keys.end, end) : luarest_get_uint32_t_from_table(L, OPTIONAL, -1, end, keys.end);
    if (has_end == REST_OK && has_start != REST_OK)
        return luarest_appendError(L, REST_ERR_MISSING, keys.end,
                                   "when setting %sfixedActivePeriod.%s %s needs to be set too", path, keys.end,
                                   keys.start);
    return has_end;
}

rest_result read_period_dates(lua_State *L, period_owner owner, uint32_t *start, uint32_t *end)
{
    return read_span(L, owner, DATES, start, end);
}

rest_result read_period_times(lua_State *L, period_owner owner, uint32_t *start, uint32_t *end)
{
    return read_span(L, owner, DAILY_TIMES, start, end);
}
