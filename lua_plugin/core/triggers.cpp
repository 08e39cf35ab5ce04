/*
 * Builds a trigger's enabling payload and waits for sent triggers to show up.
 */
#include "core/triggers.h"

bool wait_for_trigger(const trigger_payload &payload)
{
    return wait_for_service(USUAL_PATIENCE, [&] {
        const trigger_record *trigger = okue_list_get_trigger_by_ident(payload.ident.terminated());
        // An edited trigger exists beforehand, so finding it proves nothing until its refresh UUID
        // matches too.
        return trigger && (payload.operation == TRIGGER_CREATE || trigger->refresh_uuid == payload.refresh_uuid);
    });
}

trigger_payload enabling_payload(std::string_view ident, uint8_t enabled)
{
    trigger_payload payload{.operation = TRIGGER_SET_ENABLED, .ident = ident};
    payload.enabled = enabled;
    return payload;
}
