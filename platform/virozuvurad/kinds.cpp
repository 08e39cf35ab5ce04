// What each kind of record is found by.
#include "platform/virozuvurad/store.h"

namespace store {

template <size_t N> static std::string_view raw(const void *bytes) { return {static_cast<const char *>(bytes), N}; }

template <class Record> static key key_of(const Record &record)
{
    if constexpr (requires { record.id; })
        return {.number = record.id};
    else if constexpr (requires { record.ident; })
        return {.text = record.ident};
    else
        return {};
}

static key key_of(const pushmail_record &record) { return {.text = record.ain}; }
static key key_of(const box_record &record) { return {.text = raw<sizeof record.mac>(&record.mac)}; }
static key key_of(const hkr_window_sensor_record &record) { return {.text = raw<sizeof record>(&record)}; }
static key key_of(const template_action_record &record) { return {.number = uint32_t(record.id) << 16 | record.code}; }
static key key_of(const time_entry_record &record) { return {.number = record.index}; }
static key key_of(const buttonwidgets_record &record)
{
    return {uint32_t(record.id) << 8 | record.screen, raw<sizeof record.position>(&record.position)};
}

template <class Record> static bool key_in(index in, const void *bytes, key *out)
{
    const auto &record = *static_cast<const Record *>(bytes);
    *out = key_of(record);
    if constexpr (std::is_same_v<Record, device_record>) {
        if (in == BY_UID)
            *out = {.text = record.ain};
        if (in == BY_GROUP_HASH)
            *out = {.number = record.group_hash};
        return in != BY_GROUP_HASH || (record.has(FUNCTION_GROUP) && record.group_hash != 0);
    } else if constexpr (std::is_same_v<Record, template_record>) {
        if (in == BY_UID)
            *out = {.text = record.uid};
        return in != BY_GROUP_HASH;
    } else {
        return in == BY_KEY;
    }
}

const kind_info &info(kind of)
{
#define X(name) {#name, sizeof(name##_record), key_in<name##_record>},
    static constexpr kind_info KINDS[] = { STORE_KINDS(X) };
#undef X
    return KINDS[of];
}

} // namespace store
