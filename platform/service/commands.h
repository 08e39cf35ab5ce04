// How the service applies commands. Each file in commands/ registers the handlers of its topic;
// a command without a handler is accepted and has no effect.
#pragma once

#include "platform/virozuvurad/store.h"
#include "protocol/commands.h"

struct command {
    uint32_t id;
    uint32_t code;
    std::string_view data;

    // The fields, zero-extended when the message is shorter.
    template <class Payload> Payload as() const
    {
        std::array<char, sizeof(Payload)> bytes{};
        data.copy(bytes.data(), bytes.size());
        return std::bit_cast<Payload>(bytes);
    }
};

// A static object of this type registers a handler, which runs under the mutex. A code may have several.
struct on_command {
    on_command(command_code code, void (*handler)(const command &));
};

void apply(const command &received);

// The records that a command to `id` changes: the unit's own and, for a group, those of its members.
std::vector<uint32_t> target_ids(uint32_t id);

template <class Record> std::vector<Record *> targets(uint32_t id)
{
    std::vector<Record *> records;
    for (const uint32_t target : target_ids(id))
        if (auto *record = store::by_id<Record>(target))
            records.push_back(record);
    return records;
}

// A static object of this type registers what a topic must forget when a device is deleted.
struct on_delete {
    explicit on_delete(void (*forget)(const device_record &));
};

// Removes a device with its units and all their records.
void delete_device(uint32_t id);
