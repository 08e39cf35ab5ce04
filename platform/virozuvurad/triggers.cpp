/*
 * Tells lasting states from passing events among trigger types, and rebuilds a trigger command's
 * conditions from its events. Both payload calls step back from the ident to the whole payload,
 * take its events with a bounded count, and test each type with the same function. Nothing is kept
 * between calls.
 */
#include "protocol/client/triggers.h"

#include "protocol/payloads/trigger.h"

#include <string>

int zel_home_is_preset_trigger(const trigger_record *trigger) { return trigger->kind == TRIGGER_KIND_PRESET; }
int zel_home_is_single_trigger(const trigger_record *trigger) { return trigger->event_count == 1; }

int zel_home_is_trigger_type_state_dependent(uint32_t type)
{
    // Relies on the numeric order of the event types: one numbered above EVENT_ILLUMINANCE counts
    // as not lasting.
    return type <= EVENT_ILLUMINANCE && type != EVENT_TIME && !is_telephony_type(type);
}

int zel_home_trigger_is_number_in_list(const char *number, const char *list)
{
    // Commas at both ends let only whole numbers match: "12" is not found in "112, 120", which
    // becomes ",112,,120,".
    std::string numbers = std::string(",") + list + ",";
    std::replace(numbers.begin(), numbers.end(), ' ', ',');
    return numbers.find(std::string(",") + number + ",") != numbers.npos;
}

static trigger_payload &payload_at(const void *from_ident)
{
    return *reinterpret_cast<trigger_payload *>(const_cast<char *>(static_cast<const char *>(from_ident)) -
                                                offsetof(trigger_payload, ident));
}

static std::span<const trigger_event> events_of(const trigger_payload &payload)
{
    return {payload.events.data(), std::min<size_t>(payload.event_count, MAX_TRIGGER_EVENTS)};
}

void zel_home_trigger_mirror_events_into_condition(void *from_ident)
{
    trigger_payload &payload = payload_at(from_ident);
    size_t count = 0;
    payload.conditions = {};
    for (const trigger_event &event : events_of(payload))
        if (zel_home_is_trigger_type_state_dependent(event.type))
            payload.conditions[count++] = {.type = event.type, .threshold = event.threshold};
    // Events that are not states leave no gap: with a telephony event between two states, the
    // conditions fill slots 0 and 1 and the count is 2.
    payload.condition_count = count;
}

int zel_home_is_trigger_payload_purely_state_dependent(const void *from_ident)
{
    const auto events = events_of(payload_at(from_ident));
    // Also true for a payload without events.
    return std::all_of(events.begin(), events.end(),
                       [](const trigger_event &event) { return zel_home_is_trigger_type_state_dependent(event.type); });
}
