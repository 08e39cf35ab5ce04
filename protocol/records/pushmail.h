// E-mail notifications, per device and per unit.
#pragma once

#include "protocol/fields.h"

#include <span>

struct pushmail_entry {
    be<uint32_t> kind;
    be<uint32_t> code;
    be<uint32_t> flags;
};

struct pushmail_record {
    uid_text ain;
    be<uint32_t> enabled;
    text<256> recipient;
    be<uint32_t> statistics_content;
    uint8_t reserved_284[12];
    be<int32_t> entry_count;
    pushmail_entry entry_slots[8];

    std::span<const pushmail_entry> entries() const
    {
        return {entry_slots, size_t(std::clamp<int32_t>(entry_count, 0, std::size(entry_slots)))};
    }
};
PIN_OFFSET(pushmail_record, entry_slots, 300);
