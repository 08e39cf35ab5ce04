// Most kinds of record lie in blocks, on a list in the order of their creation and on hash chains.
// Groups, time entries and the control list lie in the fixed tables that global_data points to.
#include "platform/virozuvurad/segment.h"

#include <span>

namespace store {
namespace {

constexpr uint8_t FREED_BYTE = 0xDD; // so that a stale pointer reads nonsense

struct block {
    uint32_t previous;
    uint32_t next;
    uint32_t chain[INDEX_COUNT];
    uint32_t of_kind;
    uint8_t type; // 0 while free
    uint8_t reserved[SHM_BLOCK_TYPE_DISTANCE - 1];

    void *record() { return this + 1; }
};

database &data() { return global_shm->data; }
char *base() { return reinterpret_cast<char *>(global_shm); }
block *at(uint32_t offset) { return reinterpret_cast<block *>(base() + offset); }
uint32_t offset_of(const void *record) { return static_cast<const char *>(record) - sizeof(block) - base(); }
void *record_at(uint32_t offset) { return offset ? at(offset)->record() : nullptr; }

uint8_t block_type(kind of)
{
    constexpr int OTHER_TYPES = 16;
    return of == device_kind ? SHM_BLOCK_DEVICE : of == template_kind ? SHM_BLOCK_TEMPLATE : OTHER_TYPES + of;
}

uint32_t *bucket(kind of, index in, const key &of_record)
{
    const size_t hash = of_record.text.empty() ? 0 : std::hash<std::string_view>()(of_record.text);
    return &data().buckets[in][(hash + of_record.number * 2654435761u + of * 40503u) % HASH_BUCKETS];
}

// Puts the block on, or takes it off, the chain of every index that it belongs to.
void set_indexed(kind of, uint32_t offset, bool indexed)
{
    block *entry = at(offset);
    for (const index in : {BY_KEY, BY_UID, BY_GROUP_HASH}) {
        key found;
        if (!info(of).key_in(in, entry->record(), &found))
            continue;
        uint32_t *link = bucket(of, in, found);
        while (*link != 0 && *link != offset)
            link = &at(*link)->chain[in];
        if (*link == offset || indexed)
            *link = indexed ? offset : entry->chain[in];
        entry->chain[in] = 0;
    }
}

uint32_t append_block(kind of)
{
    block_list &list = data().lists[of];
    uint32_t offset = list.first_free;
    if (offset != 0) {
        list.first_free = at(offset)->next;
    } else {
        const size_t size = (sizeof(block) + info(of).size + 7) / 8 * 8;
        offset = sizeof(okul_shared_memory) + data().used;
        if (offset + size > SEGMENT_SIZE)
            return 0;
        data().used += size;
    }
    *at(offset) = {.previous = list.last, .of_kind = of, .type = block_type(of)};
    (list.last ? at(list.last)->next : list.first) = offset;
    list.last = offset;
    list.count++;
    return offset;
}

bool lies_in_table(kind of) { return of == group_kind || of == time_entry_kind || of == control_list_kind; }

void *table_slot(kind of, uint32_t number)
{
    if (of == control_list_kind)
        return &data().control_list;
    if (of == time_entry_kind)
        return number < TIME_ENTRY_COUNT ? &data().time_entries[number] : nullptr;
    for (group_record &group : data().groups)
        if (group.id == number)
            return &group;
    return nullptr;
}

void *next_group(const void *previous)
{
    auto *group =
        previous ? const_cast<group_record *>(static_cast<const group_record *>(previous)) + 1 : data().groups;
    for (; group != std::end(data().groups); group++)
        if (group->id != 0)
            return group;
    return nullptr;
}

} // namespace

void clear()
{
    for (int of = 0; of < KIND_COUNT; of++)
        for (uint32_t offset = data().lists[of].first; offset != 0; offset = at(offset)->next)
            at(offset)->type = 0;
    memset(&data(), 0, sizeof(database));
}

size_t bytes_in_use() { return sizeof(okul_shared_memory) - offsetof(okul_shared_memory, data) + data().used; }

void *find(kind of, const key &wanted, index in)
{
    if (!global_shm)
        return nullptr;
    if (lies_in_table(of))
        return of == group_kind && wanted.number == 0 ? nullptr : table_slot(of, wanted.number);

    for (uint32_t offset = *bucket(of, in, wanted); offset != 0; offset = at(offset)->chain[in])
        if (key found; at(offset)->of_kind == of && info(of).key_in(in, record_at(offset), &found) && found == wanted)
            return record_at(offset);
    return nullptr;
}

void *next(kind of, const void *previous)
{
    if (!global_shm)
        return nullptr;
    if (of == group_kind)
        return next_group(previous);
    if (!previous)
        return record_at(data().lists[of].first);
    const block *entry = at(offset_of(previous));
    return entry->type == block_type(of) ? record_at(entry->next) : nullptr;
}

uint32_t count(kind of) { return global_shm ? data().lists[of].count : 0; }

void *put(kind of, const void *record)
{
    key own;
    info(of).key_in(BY_KEY, record, &own);
    void *place = find(of, own);
    if (lies_in_table(of)) {
        if (!place && of == group_kind)
            place = table_slot(of, 0);
        return place ? memmove(place, record, info(of).size) : nullptr;
    }

    const uint32_t offset = place ? offset_of(place) : append_block(of);
    if (offset == 0)
        return nullptr;
    if (place)
        set_indexed(of, offset, false);
    memmove(record_at(offset), record, info(of).size);
    set_indexed(of, offset, true);
    return record_at(offset);
}

void erase(kind of, const void *record)
{
    if (!record)
        return;
    if (lies_in_table(of)) {
        memset(const_cast<void *>(record), 0, info(of).size);
        return;
    }

    const uint32_t offset = offset_of(record);
    block *entry = at(offset);
    block_list &list = data().lists[of];
    set_indexed(of, offset, false);
    (entry->previous ? at(entry->previous)->next : list.first) = entry->next;
    (entry->next ? at(entry->next)->previous : list.last) = entry->previous;
    list.count--;

    *entry = {.next = list.first_free};
    memset(entry->record(), FREED_BYTE, info(of).size);
    list.first_free = offset;
}

} // namespace store
