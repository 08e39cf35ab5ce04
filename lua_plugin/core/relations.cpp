#include "core/relations.h"

#include "core/running_call.h"

#include <span>

namespace {

enum relation : uint8_t { UNIT_OF, MEMBER_OF, OWNER_OF, PUSHMAIL_OF };

struct link {
    uint64_t key; // the relation, and the id or hash that it starts from
    uint32_t position;
    uint32_t target; // an id, or a place among the push-mail copies

    bool operator<(const link &other) const { return key != other.key ? key < other.key : position < other.position; }
};

struct relation_index {
    uint32_t device_count;
    std::span<link> links;
    pushmail_record *pushmails;
};

relation_index *active_index;

uint64_t key_of(relation kind, uint32_t from) { return uint64_t(kind) << 32 | from; }

uint32_t hash_of(std::string_view ain)
{
    uint32_t hash = 0;
    for (const char character : ain)
        hash = hash * 131 + uint8_t(character);
    return hash;
}

// Calls add(kind, from, target) for every link in the database.
template <class Add> void for_each_link(Add add)
{
    for (const etsi_unit_record *unit : walk(okue_list_get_next_etsiUnit))
        add(UNIT_OF, unit->owner_id, unit->id);
    for (const device_record *device : walk(okue_list_get_next_device))
        if (device->group_hash != 0)
            add(MEMBER_OF, device->group_hash, device->id);
    for (const zelbutton_record *owner : walk(okue_list_get_next_zelbutton))
        for (const uint16_t id : owner->sub_button_ids)
            if (id != 0)
                add(OWNER_OF, id, owner->id);
    uint32_t place = 0;
    for (const pushmail_record *record : walk(okue_list_get_next_pushmail))
        add(PUSHMAIL_OF, hash_of(record->ain), place++);
}

bool index_holds() { return active_index && active_index->device_count == okue_device_count(); }

std::span<const link> links_from(relation kind, uint32_t from)
{
    const uint64_t key = key_of(kind, from);
    const auto first = std::lower_bound(active_index->links.begin(), active_index->links.end(), link{key});
    return {first, std::find_if(first, active_index->links.end(), [&](const link &each) { return each.key != key; })};
}

// The record after `previous` for which `related` holds. The index answers only while it knows
// `from` and `previous` and its next candidate is still related.
template <class Record, class Related>
const Record *next_related(relation kind, uint32_t from, const Record *previous, const Record *(*by_id)(uint32_t),
                           const Record *(*next)(const Record *), Related related)
{
    if (const auto links = index_holds() ? links_from(kind, from) : std::span<const link>(); !links.empty()) {
        const auto passed = [&](const link &each) { return each.target == previous->id; };
        const auto last = previous ? std::find_if(links.begin(), links.end(), passed) : links.end();
        if (!previous || last != links.end()) {
            const auto candidate = previous ? last + 1 : links.begin();
            if (candidate == links.end())
                return nullptr;
            if (const Record *record = by_id(candidate->target); record && record != previous && related(record))
                return record;
        }
        active_index->device_count = UINT32_MAX; // out of date for good
    }

    const Record *record = next(previous);
    while (record && !related(record))
        record = next(record);
    return record;
}

} // namespace

const etsi_unit_record *next_unit_of(const etsi_module_record *module, const etsi_unit_record *previous)
{
    return next_related(UNIT_OF, module->id, previous, okue_list_get_etsiUnit_by_id, okue_list_get_next_etsiUnit,
                        [&](const etsi_unit_record *unit) { return unit->owner_id == module->id; });
}

const device_record *next_group_member(const device_record *group, const device_record *previous)
{
    const auto next_with_hash = [&](const device_record *after) {
        return next_related(MEMBER_OF, group->group_hash, after, okue_list_get_device_by_id, okue_list_get_next_device,
                            [&](const device_record *device) { return device->group_hash == group->group_hash; });
    };
    const device_record *member = next_with_hash(previous);
    return member == group ? next_with_hash(member) : member;
}

const zelbutton_record *owner_of_button(uint32_t button_id)
{
    return next_related<zelbutton_record>(OWNER_OF, button_id, nullptr, okue_list_get_zelbutton_by_id,
                                          okue_list_get_next_zelbutton, [&](const zelbutton_record *owner) {
                                              return std::count(std::begin(owner->sub_button_ids),
                                                                std::end(owner->sub_button_ids), button_id) > 0;
                                          });
}

template <class Visit> static void for_each_pushmail(const uid_text &ain, Visit visit)
{
    const auto consider = [&](const pushmail_record *record) {
        if (record->ain == ain)
            visit(record);
    };
    if (index_holds())
        for (const link &each : links_from(PUSHMAIL_OF, hash_of(ain)))
            consider(&active_index->pushmails[each.target]);
    else
        for (const pushmail_record *record : walk(okue_list_get_next_pushmail))
            consider(record);
}

const pushmail_record *pushmail_of(const uid_text &ain, pushmail_choice choice)
{
    const pushmail_record *chosen = nullptr;
    for_each_pushmail(ain, [&](const pushmail_record *record) {
        if (!chosen || choice == LAST_RECORD)
            chosen = record;
    });
    return chosen;
}

const pushmail_entry *last_pushmail_entry(const uid_text &ain, uint32_t code)
{
    const pushmail_entry *last = nullptr;
    for_each_pushmail(ain, [&](const pushmail_record *record) {
        for (const pushmail_entry &entry : record->entries())
            if (entry.code == code)
                last = &entry;
    });
    return last;
}

void index_relations()
{
    if (active_index)
        return;
    size_t link_count = 0;
    size_t pushmail_count = 0;
    for_each_link([&](relation kind, uint32_t, uint32_t) {
        link_count++;
        pushmail_count += kind == PUSHMAIL_OF;
    });

    static relation_index index;
    const size_t size = (link_count + 1) * sizeof(link) + pushmail_count * sizeof(pushmail_record);
    auto *links = call_adopt(static_cast<link *>(slab_dmalloc(size, __FILE__, __LINE__)), [](void *block) {
        active_index = nullptr;
        slab_cbcontext_free(block);
    });
    if (!links)
        return;
    index = {okue_device_count(), {links, link_count}, reinterpret_cast<pushmail_record *>(links + link_count)};

    uint32_t position = 0;
    for_each_link([&](relation kind, uint32_t from, uint32_t target) {
        links[position] = {key_of(kind, from), position, target};
        position++;
    });
    std::sort(index.links.begin(), index.links.end());
    pushmail_record *copy = index.pushmails;
    for (const pushmail_record *record : walk(okue_list_get_next_pushmail))
        *copy++ = *record;
    active_index = &index;
}
