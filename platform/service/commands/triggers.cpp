// Triggers. They are stored; none ever fires.
#include "platform/service/commands.h"
#include "protocol/payloads/trigger.h"

// Carries out trigger commands on the stored records. A create makes the record first, while other
// operations find it by its ident, and the operation then decides what changes. Create and edit
// share configure(), which replaces the definition but leaves the ident and the enabled state
// alone.
static void configure(trigger_record *trigger, const trigger_payload &payload)
{
    trigger->name = payload.name;
    trigger->target_template = payload.target_template;
    trigger->cooldown = payload.cooldown;
    trigger->hysteresis = payload.hysteresis;
    trigger->event_count = payload.event_count;
    trigger->events = payload.events;
    trigger->condition_count = payload.condition_count;
    trigger->conditions = payload.conditions;
    trigger->logic_operator = payload.logic_operator;
    trigger->kind = payload.kind;
    trigger->owner_preset = payload.owner_preset;
    trigger->refresh_uuid = payload.refresh_uuid;
}

static const on_command change_trigger(CMD_TRIGGER, [](const command &received) {
    const auto payload = received.as<trigger_payload>();
    // A new trigger starts enabled, whatever the payload's enabled field says.
    trigger_record *trigger = payload.operation == TRIGGER_CREATE
                                  ? store::put(trigger_record{.is_local = 1, .enabled = 1, .ident = payload.ident})
                                  : store::by_text<trigger_record>(payload.ident);
    // Covers both an unknown ident and a record that could not be put.
    if (!trigger)
        return;
    switch (payload.operation) {
    case TRIGGER_CREATE:
    case TRIGGER_EDIT:
        return configure(trigger, payload);
    case TRIGGER_DELETE:
        return store::erase(trigger);
    case TRIGGER_SET_ENABLED:
        trigger->enabled = payload.enabled;
        return;
    case TRIGGER_RENAME:
        trigger->name = payload.name;
        return;
    }
});
