// Preset records. Their triggers and templates are objects of their own.
#include "platform/service/commands.h"
#include "protocol/payloads/preset.h"

static const on_command change_preset(CMD_PRESET, [](const command &received) {
    const auto payload = received.as<preset_payload>();
    const preset_record *stored = store::by_text<preset_record>(payload.image.ident);
    if (payload.operation == PRESET_DELETE)
        store::erase(stored);
    else if (stored || payload.operation == PRESET_CREATE)
        store::put(payload.image);
});
