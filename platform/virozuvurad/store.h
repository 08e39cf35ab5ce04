// The records in the shared segment. Readers and writers hold the mutex.
#pragma once

#include "protocol/client.h"

#include <vector>

#define STORE_KINDS(X) \
    X(device) \
    X(etsi_module) \
    X(etsi_unit) \
    X(simpleonoff) \
    X(switch) \
    X(level_control) \
    X(color_control) \
    X(blind) \
    X(micro) \
    X(temperature) \
    X(humidity) \
    X(illuminance) \
    X(multimeter) \
    X(smartmeter) \
    X(hkr) \
    X(hkr_window_sensor) \
    X(alert) \
    X(button) \
    X(zelbutton) \
    X(buttonwidgets) \
    X(template) \
    X(template_action) \
    X(trigger) \
    X(preset) \
    X(geofence_zone) \
    X(geofence_registration) \
    X(pushmail) \
    X(box) \
    X(box_master) \
    X(matter_integration) \
    X(smarthome_defaults) \
    X(group) \
    X(control_list) \
    X(time_entry)

// The last payload of one command code that was sent to a template's id.
struct template_action_record {
    be<uint16_t> id;
    be<uint16_t> code;
    uint8_t data[1464];
};

namespace store {

#define X(name) name##_kind,
enum kind { STORE_KINDS(X) KIND_COUNT };
#undef X

template <class Record> inline constexpr kind kind_of = KIND_COUNT;
#define X(name) template <> inline constexpr kind kind_of<name##_record> = name##_kind;
STORE_KINDS(X)
#undef X

// What a record is found by. A record that exists only once has the empty key.
struct key {
    uint32_t number = 0;
    std::string_view text;

    bool operator==(const key &) const = default;
};
enum index { BY_KEY, BY_UID, BY_GROUP_HASH, INDEX_COUNT };

struct kind_info {
    const char *name;
    size_t size;
    bool (*key_in)(index, const void *record, key *out); // false: the record is not in that index
};
const kind_info &info(kind of);

void clear();
size_t bytes_in_use(); // from the start of the database
void *find(kind of, const key &wanted, index in = BY_KEY);
void *next(kind of, const void *previous);
uint32_t count(kind of);
void *put(kind of, const void *record); // in place of the one with the same key; null when there is no room
void erase(kind of, const void *record);

template <class Record> Record *find(const key &wanted = {}, index in = BY_KEY)
{
    return static_cast<Record *>(find(kind_of<Record>, wanted, in));
}
template <class Record> Record *by_id(uint32_t id) { return find<Record>({.number = id}); }
template <class Record> Record *by_text(std::string_view text) { return find<Record>({.text = text}); }
template <class Record> Record *next(const Record *previous)
{
    return static_cast<Record *>(next(kind_of<Record>, previous));
}

// A field that a record is found by must be changed with put(); all others may be changed in place.
template <class Record> Record *put(const Record &record)
{
    return static_cast<Record *>(put(kind_of<Record>, &record));
}
template <class Record> void erase(const Record *record) { erase(kind_of<Record>, record); } // null is ignored

template <class Record> std::vector<Record *> all()
{
    std::vector<Record *> records;
    for (Record *record = next<Record>(nullptr); record; record = next(record))
        records.push_back(record);
    return records;
}

inline template_action_record *action_of(uint16_t template_id, uint16_t code)
{
    return by_id<template_action_record>(uint32_t(template_id) << 16 | code);
}

} // namespace store
