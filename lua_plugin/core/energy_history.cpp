#include "core/energy_history.h"

#include "protocol/client/statistics.h"

namespace {

struct reading {
    uint32_t value;
    int64_t time;
};

// Where the plausible readings of the time shown end, and what the counter read before that.
struct history_start {
    uint32_t first_gap = 0; // the sample after the oldest plausible one
    uint32_t reference = 0; // 0: none
    uint32_t reference_sample = 0;
};

} // namespace

// A plain counter never reads more than it does later. A smart meter does when it was replaced, but
// repeats itself while it has no data.
static history_start find_start(const energy_history &history, bool smart_meter)
{
    const statistics_level &level = history.level;
    history_start start;
    std::optional<uint32_t> kept;
    const auto counts = [&](uint32_t value) { return !kept || (smart_meter ? value != *kept : value <= *kept); };
    const uint32_t end = level.walk_end();
    uint32_t n = 0;
    for (; n < std::min(history.count, end); n++)
        if (const auto value = level.sample(n); value && counts(*value)) {
            kept = value;
            start.first_gap = n + 1;
        }

    // A reading from before the time shown only closes a gap at its old end.
    if (!history.fill_oldest || start.first_gap >= history.count || level.sample(start.first_gap))
        return start;
    for (; n < end; n++) {
        const auto value = level.sample(n);
        if (!value || !counts(*value) || !(smart_meter ? start.reference == 0 : *value >= start.reference))
            continue;
        start.reference = *value;
        start.reference_sample = n;
        // A smart meter's reference is its first reading but 0. A plain counter's is its highest not above the
        // last kept one, and once it reaches that one the gap has consumed nothing, whichever sample it is.
        if (start.reference != 0 && (smart_meter || start.reference == kept))
            break;
    }
    return start;
}

static uint32_t consumed_between(const smartmeter_record *meter, reading older, reading newer)
{
    return zel_home_stats_calc_diff(meter, older.value, newer.value, older.time, newer.time);
}

static uint32_t consumed_since_reference(const smartmeter_record *meter, reading reference, reading newer)
{
    if (reference.value == 0)
        return 0;
    return reference.time < newer.time ? consumed_between(meter, reference, newer) : newer.value - reference.value;
}

bool push_energy_values(lua_State *L, const energy_history &history)
{
    const statistics_level &level = history.level;
    const smartmeter_record *meter = okue_list_get_smartmeter_by_id(history.unit_id);
    const history_start start = find_start(history, meter != nullptr);

    const time_t newest_time = level.newest_time;
    tm newest{};
    tzset();
    localtime_r(&newest_time, &newest);
    const auto time_of = [&](uint32_t n) { return zel_home_get_prev_date(&newest, n, level.interval); };

    lua_createtable(L, int(history.count), 0);
    uint32_t filled = 0;
    const auto fill_through = [&](uint32_t slot, uint32_t consumed) {
        for (; filled < slot; consumed = 0) {
            luarest_pushinteger(L, int32_t(consumed));
            lua_rawseti(L, -2, int(++filled));
        }
    };

    bool any_reading = false;
    reading previous{history.current_reading, newest_time};
    for (uint32_t n = 0; n < history.count; n++) {
        if (const auto value = level.sample(n)) {
            const reading older{*value, time_of(n)};
            fill_through(n + 1, consumed_between(meter, older, previous));
            previous = older;
            any_reading = true;
        } else if (history.fill_oldest && n == start.first_gap) {
            const reading reference{start.reference, time_of(start.reference_sample)};
            fill_through(n + 1, consumed_since_reference(meter, reference, previous));
            previous = {start.reference, time_of(n)};
        }
    }
    fill_through(history.count, 0);
    return any_reading;
}
