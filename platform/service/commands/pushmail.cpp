// E-mail notifications. The settings are stored; no mail is ever sent.
#include "protocol/payloads/pushmail.h"
#include "platform/service/commands.h"

static const on_command configure(CMD_PUSH_MAIL, [](const command &received) {
    const auto payload = received.as<pushmail_payload>();
    const device_record *device = okue_list_get_device_by_id(payload.id);
    if (!device || payload.send_now)
        return;

    pushmail_record record{.ain = device->ain,
                           .enabled = payload.enabled,
                           .recipient = payload.recipient,
                           .statistics_content = payload.statistics_content,
                           .entry_count = payload.entry_count};
    std::copy(std::begin(payload.entries), std::end(payload.entries), record.entry_slots);

    // A device that is its own unit has one record, which the unit's payload must not rob of its recipient.
    const auto *stored = store::by_text<pushmail_record>(device->ain);
    if (stored && payload.entries[0].kind == 0 && payload.recipient.empty())
        record.recipient = stored->recipient;
    store::put(record);
});
