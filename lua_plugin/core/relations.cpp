#include "core/relations.h"

#include <algorithm>

// The record after `previous` for which `related` holds. Each walk is over one kind of record only.
template <class Record, class Related>
static const Record *next_related(const Record *(*next)(const Record *), const Record *previous, Related related)
{
    const Record *record = next(previous);
    while (record && !related(record))
        record = next(record);
    return record;
}

const etsi_unit_record *next_unit_of(const etsi_module_record *module, const etsi_unit_record *previous)
{
    return next_related(okue_list_get_next_etsiUnit, previous,
                        [&](const etsi_unit_record *unit) { return unit->owner_id == module->id; });
}

const device_record *next_group_member(const device_record *group, const device_record *previous)
{
    return next_related(okue_list_get_next_device, previous, [&](const device_record *device) {
        return device != group && device->group_hash == group->group_hash;
    });
}

const zelbutton_record *owner_of_button(uint32_t button_id)
{
    return next_related<zelbutton_record>(okue_list_get_next_zelbutton, nullptr, [&](const zelbutton_record *owner) {
        return std::count(std::begin(owner->sub_button_ids), std::end(owner->sub_button_ids), button_id) > 0;
    });
}

static const pushmail_record *next_pushmail_of(const uid_text &ain, const pushmail_record *previous)
{
    return next_related(okue_list_get_next_pushmail, previous,
                        [&](const pushmail_record *record) { return record->ain == ain; });
}

const pushmail_record *pushmail_of(const uid_text &ain, pushmail_choice choice)
{
    const pushmail_record *chosen = next_pushmail_of(ain, nullptr);
    if (choice == LAST_RECORD)
        for (const pushmail_record *record = chosen; record; record = next_pushmail_of(ain, record))
            chosen = record;
    return chosen;
}

const pushmail_entry *last_pushmail_entry(const uid_text &ain, uint32_t code)
{
    const pushmail_entry *last = nullptr;
    for (const pushmail_record *record = next_pushmail_of(ain, nullptr); record; record = next_pushmail_of(ain, record))
        for (const pushmail_entry &entry : record->entries())
            if (entry.code == code)
                last = &entry;
    return last;
}
