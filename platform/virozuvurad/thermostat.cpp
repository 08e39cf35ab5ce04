// The clock, a thermostat's next scheduled change, and its window sensors.
#include "protocol/client/thermostat.h"
#include "platform/virozuvurad/store.h"

#include <cstdlib>
#include <ctime>

constexpr int DAY_MINUTES = 24 * 60;
constexpr int WEEK_MINUTES = 7 * DAY_MINUTES;
constexpr uint32_t ACTION_COMFORT = 1; // 0 is the reduced temperature; more marks an empty table

uint64_t help_get_timestamp()
{
    // A set OKU_CLOCK holds the clock still at that Unix time; text that does not begin with a
    // number reads as 0.
    const char *stopped_at = getenv("OKU_CLOCK");
    return stopped_at ? strtoull(stopped_at, nullptr, 10) : time(nullptr);
}

struct upcoming_entry {
    int minutes_ahead = 0; // 0: the ring has no entry
    bool comfort = false;
};

// A weekly entry counts its minutes from Sunday, 00:00.
static upcoming_entry first_entry_after(int minute_of_week, uint16_t first)
{
    upcoming_entry best;
    uint16_t index = first;
    // Index 0 ends the chain, and the step limit ends a walk whose links loop without coming back
    // to `first`.
    for (size_t seen = 0; seen < TIME_ENTRY_COUNT && index != 0 && index < TIME_ENTRY_COUNT; seen++) {
        const time_entry_record &entry = global_data.time_entries[index];
        // The result runs from 1 to WEEK_MINUTES, which leaves 0 free to mean no entry. From
        // Saturday 23:50 (10070) to an entry for Sunday 00:10 (10) it is (10 + 10080 - 10070 - 1)
        // % 10080 + 1 = 20. An entry for the current minute counts as a full week ahead.
        const int ahead = (int(entry.item.time()) + WEEK_MINUTES - minute_of_week - 1) % WEEK_MINUTES + 1;
        if (entry.item.action() <= ACTION_COMFORT && (best.minutes_ahead == 0 || ahead < best.minutes_ahead))
            best = {ahead, entry.item.action() == ACTION_COMFORT};
        index = entry.next;
        if (index == first)
            break;
    }
    return best;
}

const hkr_nextchange_info *okue_hkr_get_nextchange_info(const device_record *device)
{
    static hkr_nextchange_info info;
    const hkr_record *thermostat = device ? okue_list_get_hkr_by_id(device->id) : nullptr;
    if (!thermostat)
        return nullptr;
    // A thermostat without a coming change gets this reset value, not null, and nothing of the
    // last call's answer stays in the shared `info`.
    info = {.temperature = TEMPERATURE_UNSET};
    if (!thermostat->weekly.enabled || !global_data.time_entries)
        return &info;

    const time_t now = help_get_timestamp();
    tm local = *localtime(&now);
    const upcoming_entry next = first_entry_after(local.tm_wday * DAY_MINUTES + local.tm_hour * 60 + local.tm_min,
                                                  thermostat->weekly.first_entry);
    if (next.minutes_ahead == 0)
        return &info;

    // The timer follows the wall clock, also across a change to or from summer time.
    local.tm_min += next.minutes_ahead;
    local.tm_sec = 0;
    // Makes mktime work out summer time for the target day; today's flag would put a change beyond
    // the switch an hour off.
    local.tm_isdst = -1;
    // mktime carries surplus minutes over: 23:50 plus 20 is minute 70 of hour 23, so 00:10 on the
    // next day.
    info = {.time = mktime(&local), .temperature = next.comfort ? thermostat->comfort : thermostat->reduced};
    return &info;
}

const device_record *okue_list_get_device_by_identifyer(const char *identifier)
{
    return *identifier ? okue_list_get_device_by_ain(identifier) : nullptr;
}

static const hkr_window_sensor_record *next_pair(uid_text hkr_window_sensor_record::*side, const char *ain,
                                                 const hkr_window_sensor_record *pair)
{
    // Steps before it compares, so the pair passed in is not returned again.
    do
        pair = store::next(pair);
    while (pair && pair->*side != ain);
    return pair;
}

const hkr_window_sensor_record *
okue_list_get_next_hkr_window_sensor_by_hkr_identifier(const char *ain, const hkr_window_sensor_record *previous)
{
    return next_pair(&hkr_window_sensor_record::thermostat, ain, previous);
}

const hkr_window_sensor_record *
okue_list_get_next_hkr_window_sensor_by_sensor_identifier(const char *ain, const hkr_window_sensor_record *previous)
{
    return next_pair(&hkr_window_sensor_record::sensor, ain, previous);
}
