// Timers and calendars. The service stores them and runs none.
#include "platform/service/commands.h"
#include "protocol/payloads/timer.h"

// An entry is in use while it carries its own index.
static time_entry_record *used_entry(uint16_t index)
{
    auto *entry = store::by_id<time_entry_record>(index);
    // Index 0 means "no entry" in the links, and the check makes looking it up give null too.
    return entry && entry->index != 0 ? entry : nullptr;
}

static void free_ring(timer_slot &slot)
{
    // The next index is read before the entry is erased. The walk ends on its own: in the ring 3,
    // 5, 3 the second visit to 3 finds an entry no longer in use.
    for (time_entry_record *entry = used_entry(slot.first_entry); entry;) {
        const uint16_t next = entry->next;
        store::erase(entry);
        entry = used_entry(next);
    }
    slot.first_entry = 0;
}

// Gives the ring's first index: 0 for no entries, and when the table is full.
static uint16_t new_ring(std::span<const timer_entry> entries)
{
    std::vector<uint16_t> indexes;
    // Counting starts at 1 because 0 stands for no entry, and stops as soon as enough free places
    // are found.
    for (uint16_t index = 1; index < TIME_ENTRY_COUNT && indexes.size() < entries.size(); index++)
        if (!used_entry(index))
            indexes.push_back(index);
    // Nothing is written unless all entries fit, so a timer is never stored in part.
    if (entries.empty() || indexes.size() < entries.size())
        return 0;
    // The remainder closes the ring: indexes 2, 5, 6 get the links 5, 6, 2, and a single entry
    // links to itself.
    for (size_t i = 0; i < entries.size(); i++)
        store::put(
            time_entry_record{.item = entries[i], .next = indexes[(i + 1) % indexes.size()], .index = indexes[i]});
    return indexes.front();
}

static void set_slot(timer_slot &slot, timer_payload timer)
{
    // These two modes keep a placeholder entry when they have none, so their ring is not empty.
    // The timer is a copy, so the caller's payload does not change.
    if (timer.count == 0 && (timer.mode == TIMER_WEEKLY || timer.mode == TIMER_GROUP_TEMPERATURE))
        timer.append(timer_entry::of(0, TIMER_ACTION_EMPTY, START_WEEK, LOOP_END));
    // The former ring goes first so that its places can be used again; otherwise replacing a timer
    // could fail in a nearly full table.
    free_ring(slot);
    slot.first_entry = new_ring(timer.entries());
    // Any other state changes the entries but leaves the slot enabled or disabled as it was.
    if (timer.state == TIMER_STATE_OFF || timer.state == TIMER_STATE_ON)
        slot.enabled = timer.state;
}

// Switches and blinds have one slot per timer mode; for other ids the result is null and callers
// skip them.
static timer_mode_table *slots_of(uint32_t id)
{
    if (auto *unit = store::by_id<simpleonoff_record>(id))
        return &unit->timers;
    auto *blind = store::by_id<blind_record>(id);
    return blind ? &blind->timers : nullptr;
}

// A group's members get its timers, except the one that follows the group's temperature control.
static const on_command set_switch_timer(CMD_SWITCH_TIMER, [](const command &received) {
    const auto timer = received.as<timer_payload>();
    // The mode is used as an index into the slots below, so it must be checked first.
    if (timer.mode >= TIMER_MODE_SLOTS)
        return;
    for (const uint32_t id : target_ids(received.id)) {
        timer_mode_table *slots = slots_of(id);
        if (!slots)
            continue;
        // Only one mode may be enabled, so all are disabled before set_slot() enables the
        // requested one. Group members go through this even when they do not receive the timer
        // itself.
        if (timer.state == TIMER_STATE_ON)
            for (timer_slot &slot : *slots)
                slot.enabled = 0;
        if (id == received.id || timer.mode != TIMER_GROUP_TEMPERATURE)
            set_slot((*slots)[timer.mode], timer);
    }
});

static const on_command set_thermostat_timer(CMD_THERMOSTAT_TIMER, [](const command &received) {
    // Thermostats have a single slot, so the mode does not choose one here.
    for (hkr_record *thermostat : targets<hkr_record>(received.id))
        set_slot(thermostat->weekly, received.as<timer_payload>());
});

static void set_calendar(const uid_text &ain, const text<64> &name)
{
    auto *defaults = store::find<smarthome_defaults_record>();
    if (!defaults)
        return;
    // The device's present name is cleared first, so renaming leaves no duplicate, and an empty
    // name is simply a removal. With no unused place left, a new name is dropped.
    for (calendar_entry &entry : defaults->calendars)
        if (entry.ain == ain)
            entry = {};
    const auto unused = std::find_if(std::begin(defaults->calendars), std::end(defaults->calendars),
                                     [](const calendar_entry &entry) { return entry.ain.empty(); });
    if (!name.empty() && unused != std::end(defaults->calendars))
        *unused = {ain, name};
}

static const on_command name_calendar(CMD_SWITCH_TIMER_RESET, [](const command &received) {
    const text<64> name = received.as<calendar_payload>().name;
    for (const device_record *device : targets<device_record>(received.id)) {
        timer_mode_table *slots = slots_of(device->id);
        if (!slots)
            continue;
        set_calendar(device->ain, name);
        // Removing the name also disables the calendar slot; setting a name does not enable it.
        if (name.empty())
            (*slots)[TIMER_CALENDAR].enabled = 0;
    }
});

// Time entries are shared by all devices, so rings must be freed through the slots while the
// device's records can still be found.
static const on_delete forget_timers([](const device_record &device) {
    if (timer_mode_table *slots = slots_of(device.id))
        for (timer_slot &slot : *slots)
            free_ring(slot);
    if (auto *thermostat = store::by_id<hkr_record>(device.id))
        free_ring(thermostat->weekly);
    set_calendar(device.ain, "");
});
