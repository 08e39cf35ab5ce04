// Sending a trigger to the service, and waiting for it.
#pragma once

#include "core/running_call.h"
#include "core/send.h"
#include "protocol/client/triggers.h"
#include "protocol/payloads/trigger.h"

constexpr char TRIGGER_IDENT_PREFIX[] = "trg";

inline bool send_trigger(const trigger_payload &payload) { return send_short_command(NO_DEVICE, CMD_TRIGGER, payload); }

// Waits until the trigger of a create payload exists, or that of an edit payload carries its refresh UUID.
bool wait_for_trigger(const trigger_payload &payload);

trigger_payload enabling_payload(std::string_view ident, uint8_t enabled);

// As a whole command_payload, which is how the REST interface and the presets send it.
inline bool send_trigger_delete(const trigger_record *trigger)
{
    return send_command(NO_DEVICE, CMD_TRIGGER,
                        trigger_payload{.operation = TRIGGER_DELETE, .ident = trigger->ident.view()});
}
