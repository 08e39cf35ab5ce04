#include "platform/service/commands.h"

#include <map>

static auto &handlers()
{
    static std::multimap<uint32_t, void (*)(const command &)> by_code;
    return by_code;
}

on_command::on_command(command_code code, void (*handler)(const command &)) { handlers().emplace(code, handler); }

void apply(const command &received)
{
    const auto [first, end] = handlers().equal_range(received.code);
    for (auto entry = first; entry != end; ++entry)
        entry->second(received);
}

std::vector<uint32_t> target_ids(uint32_t id)
{
    std::vector<uint32_t> ids{id};
    const device_record *group = okue_list_get_device_by_id(id);
    if (group && group->has(FUNCTION_GROUP) && group->group_hash != 0)
        for (const device_record *device : walk(okue_list_get_next_device))
            if (device != group && device->group_hash == group->group_hash)
                ids.push_back(device->id);
    return ids;
}
