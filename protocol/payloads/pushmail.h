// The command that configures e-mail notifications.
#pragma once

#include "protocol/records/pushmail.h"

// A kind of notification: its entry, and the bits that announce it in the payload's two flag words.
struct pushmail_notification {
    uint32_t kind;
    uint32_t code;
    uint32_t high_flags;
    uint32_t low_flags;
};

constexpr pushmail_notification NOTIFY_INTERVAL{.kind = 1, .code = 1};
constexpr pushmail_notification NOTIFY_SWITCH{.kind = 2, .code = 15, .low_flags = 0x8000};
constexpr pushmail_notification NOTIFY_THERMOSTAT{.kind = 5, .code = 58, .high_flags = 0x04000000};
constexpr pushmail_notification NOTIFY_THERMOSTAT_DEVICE{.kind = 6, .code = 1};
constexpr pushmail_notification NOTIFY_DEVICE{.kind = 6, .code = 7, .low_flags = 0x1};
constexpr pushmail_notification NOTIFY_BUTTON{.kind = 7, .code = 71, .low_flags = 0x4};
constexpr pushmail_notification NOTIFY_ALERT{.kind = 9, .code = 63, .high_flags = 0x80000000};

// In low_flags: statistics of up to an hour, and of a day or more.
constexpr uint32_t PUSHMAIL_SHORT_STATISTICS = 0x100000;
constexpr uint32_t PUSHMAIL_LONG_STATISTICS = 0x200000;

// The flags of a NOTIFY_INTERVAL entry. Only the interval code in them is ours to read.
enum pushmail_interval : uint32_t {
    REPORT_HOURLY = 0x3c36,
    REPORT_DAILY = 0x59620,
    REPORT_WEEKLY = 0x59624,
    REPORT_MONTHLY = 0x228
};
constexpr uint32_t pushmail_interval_code(uint32_t flags) { return flags >> 2 & 7; }

enum pushmail_content : uint32_t { CONTENT_DAY = 4, CONTENT_WEEK = 8, CONTENT_MONTH = 16, CONTENT_YEAR = 32 };

// CMD_PUSH_MAIL
struct pushmail_payload {
    be<uint32_t> id;
    be<uint32_t> enabled;
    be<uint32_t> send_now;
    text<256> recipient;
    be<uint32_t> statistics_content;
    be<uint32_t> high_flags;
    be<uint32_t> low_flags;
    uint8_t entry_count;
    uint8_t reserved[3];
    pushmail_entry entries[8]; // more than there are kinds of notification

    void add(const pushmail_notification &notification, uint32_t entry_flags = 0)
    {
        entries[entry_count++] = {notification.kind, notification.code, entry_flags};
        high_flags = high_flags | notification.high_flags;
        low_flags = low_flags | notification.low_flags;
    }
};
PIN_OFFSET(pushmail_payload, entry_count, 280);
PIN_OFFSET(pushmail_payload, entries, 284);

// As a message of its own, the payload ends after four entries.
constexpr size_t PUSHMAIL_MESSAGE_ENTRIES = 4;
constexpr size_t PUSHMAIL_MESSAGE_LENGTH = 336;
static_assert(offsetof(pushmail_payload, entries[PUSHMAIL_MESSAGE_ENTRIES]) <= PUSHMAIL_MESSAGE_LENGTH);
