/*
 * Reads stored timers: single entries by index, rings by following each entry's next index, and a
 * unit's slots and calendar name.
 */
#include "core/timers.h"

const time_entry_record *time_entry_at(uint32_t index)
{
    const bool in_table = global_data.time_entries && index != 0 && index < TIME_ENTRY_COUNT;
    return in_table ? &global_data.time_entries[index] : nullptr;
}

timer_ring::timer_ring(uint16_t first)
{
    const time_entry_record *record = time_entry_at(first);
    // If entry 5 leads to 7 and 7 back to 5, the ring holds two copies and is closed. A loop that
    // never returns to the first entry runs until the copies are full.
    while (record && !leads_back && count < MAX_TIMER_ENTRIES) {
        copies[count++] = record->item;
        leads_back = record->next == first;
        record = time_entry_at(record->next);
    }
}

const timer_mode_table *timer_slots_of(uint32_t id)
{
    if (const simpleonoff_record *unit = okue_list_get_simpleonoff_by_id(id))
        return &unit->timers;
    const blind_record *blind = okue_list_get_blind_by_id(id);
    return blind ? &blind->timers : nullptr;
}

std::string_view calendar_name_of(const smarthome_defaults_record *defaults, const uid_text &ain, calendar_match match)
{
    for (const calendar_entry &entry : defaults->calendars)
        if (match == calendar_match::whole_field ? entry.ain.whole() == ain.whole() : entry.ain == ain)
            return entry.name;
    return "";
}
