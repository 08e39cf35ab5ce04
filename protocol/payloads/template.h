// The commands that make templates, and the actions that only a template can have.
#pragma once

#include "protocol/commands.h"
#include "protocol/records/template.h"

enum template_operation : uint32_t {
    TEMPLATE_CREATE = 1,
    TEMPLATE_EDIT = 2,
    TEMPLATE_APPLY = 4,
    TEMPLATE_BACK_UP = 6,
    TEMPLATE_UPDATE_BACKUPS = 7
};

constexpr size_t MAX_TEMPLATE_MEMBERS = 255;
using metadata_text = text<200>;

// The part that the create and the edit form of CMD_TEMPLATE end with.
struct template_members {
    be<uint32_t> delay;
    uint8_t count;
    uid_text uids[MAX_TEMPLATE_MEMBERS];
};

// A form travels either as a command_payload, which holds only so many members, or as a socket
// message of its own length.
struct template_create_form {
    be<uint32_t> operation = TEMPLATE_CREATE;
    uint8_t reserved_4[4];
    name_text name;
    be<uint16_t> id;
    uint8_t reserved_90[6];
    be<uint64_t> apply_mask;
    uint8_t reserved_104;
    uint8_t flags;
    uid_text owner_preset;
    metadata_text metadata;
    uint8_t reserved_326[2];
    template_members members;

    static constexpr size_t MEMBERS_IN_PAYLOAD = 56;
    static constexpr size_t EMPTY_MESSAGE_LENGTH = 336;
};
PIN_OFFSET(template_create_form, members.uids, 333);

struct template_edit_form {
    be<uint32_t> operation = TEMPLATE_EDIT;
    uint8_t reserved_4[4];
    uid_text uid;
    uint8_t reserved_28[4];
    be<uint64_t> apply_mask;
    uint8_t flags;
    metadata_text metadata;
    uint8_t reserved_241[3];
    template_members members;

    static constexpr size_t MEMBERS_IN_PAYLOAD = 60;
    static constexpr size_t EMPTY_MESSAGE_LENGTH = 256;
};
PIN_OFFSET(template_edit_form, members.uids, 249);

struct template_apply_form {
    be<uint32_t> operation = TEMPLATE_APPLY;
    uint8_t reserved[4];
    uid_text uid;
};
PIN_SIZE(template_apply_form, 28);

// TEMPLATE_UPDATE_BACKUPS ends before `count`, TEMPLATE_BACK_UP after the last device.
struct template_backup_form {
    be<uint32_t> operation;
    uint8_t reserved[4];
    uint8_t count;
    uid_text devices[MAX_TEMPLATE_MEMBERS];
};
PIN_OFFSET(template_backup_form, devices, 9);

// CMD_SWITCH_BACK_TIMER
struct switch_back_payload {
    be<uint16_t> minutes; // 0: permanent

    bool operator==(const switch_back_payload &) const = default;
};

// CMD_MASTER_UNIT
struct master_unit_payload {
    uid_text uid; // empty: none

    bool operator==(const master_unit_payload &) const = default;
};

// CMD_DIAL_HELPER
struct dial_payload {
    text<33> destination; // one number, or internal ones joined by "#"
    text<80> message;

    bool operator==(const dial_payload &) const = default;
};

// CMD_TAM_CONTROL
struct tam_payload {
    be<uint16_t> machines; // bit k: answering machine k
    uint8_t enabled;

    bool operator==(const tam_payload &other) const { return machines == other.machines && enabled == other.enabled; }
};

// CMD_HTTP_REQUEST
struct http_payload {
    be<uint32_t> method;
    text<256> url;
    text<256> header;
    text<256> body;

    bool operator==(const http_payload &other) const
    {
        return method == other.method && url == other.url && header == other.header && body == other.body;
    }
};

enum notification_channel : uint8_t { NOTIFY_BY_APP = 1, NOTIFY_BY_MAIL = 2 };

// CMD_CUSTOM_NOTIFICATION
struct notification_payload {
    text<256> recipient;
    text<201> subject;
    text<1001> message;
    uint8_t channels;

    bool operator==(const notification_payload &) const = default;
};
PIN_SIZE(notification_payload, 1459);

// What the service keeps of a template's two CMD_SUN_SIMULATION commands.
struct template_sun_simulation {
    be<uint32_t> sunrise;
    be<uint32_t> sunset;
};
