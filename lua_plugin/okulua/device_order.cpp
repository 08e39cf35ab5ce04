#include "okulua/device_order.h"

#include "core/devices.h"
#include "okulua/command.h"

namespace {

// A stable merge sort that needs no memory, so that it cannot fail.
template <class Entry> struct sorter {
    uint64_t (*rank)(const Entry &);
    void (*exchange)(Entry &, Entry &);

    void sort(Entry *first, Entry *last) const
    {
        if (last - first < 2)
            return;
        Entry *middle = first + (last - first) / 2;
        sort(first, middle);
        sort(middle, last);
        merge(first, middle, last);
    }

    // Halves the longer run, finds the matching cut in the other, and lets the two inner parts change places.
    void merge(Entry *first, Entry *middle, Entry *last) const
    {
        const auto before = [&](const Entry &a, const Entry &b) { return rank(a) < rank(b); };
        if (first == middle || middle == last || !before(*middle, middle[-1]))
            return;
        Entry *left = first + (middle - first) / 2;
        Entry *right = middle + (last - middle) / 2;
        if (middle - first >= last - middle)
            right = std::lower_bound(middle, last, *left, before);
        else
            left = std::upper_bound(first, middle, *right, before);

        reverse(left, middle);
        reverse(middle, right);
        reverse(left, right);
        Entry *seam = left + (right - middle);
        merge(first, left, seam);
        merge(seam, right, last);
    }

    void reverse(Entry *first, Entry *last) const
    {
        for (; last - first > 1; first++)
            exchange(*first, *--last);
    }
};

// Only the id and the key move: the other words of an entry stay where the caller put them.
template <uint32_t unit_sort_entry::*key> unit_sort_entry *sort_units(unit_sort_entry *entries, uint32_t count)
{
    const sorter<unit_sort_entry> by_key{[](const unit_sort_entry &entry) -> uint64_t { return entry.*key; },
                                         [](unit_sort_entry &a, unit_sort_entry &b) {
                                             std::swap(a.id, b.id);
                                             std::swap(a.*key, b.*key);
                                         }};
    by_key.sort(entries, entries + count);
    return entries;
}

uint64_t rank_groups_last(const device_sort_entry &entry) { return uint64_t(entry.is_group != 0) << 32 | entry.key; }
uint64_t rank_parents_first(const device_sort_entry &entry)
{
    return entry.parent_sort_index ? uint64_t(entry.secondary_key) + 1 : 0;
}
void exchange_whole(device_sort_entry &a, device_sort_entry &b) { std::swap(a, b); }

} // namespace

uint32_t oku_list_get_sortindex(const device_record *device)
{
    constexpr uint32_t UNSORTED = 65535;
    if (!device || !client_initialised())
        return 0;
    if (!device->has(FUNCTION_GROUP))
        return device->sort_index;
    if (device->group_hash == 0)
        return 0;

    uint32_t lowest = UNSORTED;
    for (auto *member = next_group_member(device, nullptr); member; member = next_group_member(device, member))
        lowest = std::min<uint32_t>(lowest, member->sort_index);
    return lowest < UNSORTED ? lowest : 0;
}

device_sort_entry *okulua_sort_device_buffer(device_sort_entry *entries, uint32_t count)
{
    device_sort_entry *const end = entries + count;
    sorter<device_sort_entry>{rank_groups_last, exchange_whole}.sort(entries, end);
    for (device_sort_entry *run = entries, *run_end; run != end; run = run_end) {
        run_end = std::find_if(run, end, [&](const device_sort_entry &entry) { return entry.key != run->key; });
        if (run->key != 0)
            sorter<device_sort_entry>{rank_parents_first, exchange_whole}.sort(run, run_end);
    }
    return entries;
}

unit_sort_entry *okulua_sort_units_by_sortindex(unit_sort_entry *entries, uint32_t count)
{
    return sort_units<&unit_sort_entry::sort_index>(entries, count);
}
unit_sort_entry *okulua_sort_units_by_unit_id(unit_sort_entry *entries, uint32_t count)
{
    return sort_units<&unit_sort_entry::unit_id>(entries, count);
}

device_sort_entry *okudevice_enhsort(device_sort_entry *entries, uint32_t count)
{
    return entries ? okulua_sort_device_buffer(entries, count) : nullptr;
}
unit_sort_entry *okudevice_sort(unit_sort_entry *entries, uint32_t count)
{
    return entries ? okulua_sort_units_by_sortindex(entries, count) : nullptr;
}
unit_sort_entry *okuunit_sort(unit_sort_entry *entries, uint32_t count)
{
    return entries ? okulua_sort_units_by_unit_id(entries, count) : nullptr;
}

const device_record *zel_home_getcheck_next_device(const device_record *previous)
{
    const device_record *device = okue_list_get_next_device(previous);
    while (device && !okulua_device_is_real(device))
        device = okue_list_get_next_device(device);
    return device;
}

const device_record *zel_home_getcheck_device_by_id(uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    return okulua_device_is_real(device) ? device : nullptr;
}
