// What the readers and the writers of triggers share.
#pragma once

#include "core/triggers.h"

// The key of the sub-table that describes an event of this type; null when the type is all there is.
constexpr const char *event_table_key(uint32_t type)
{
    if (type == EVENT_ALL_CALLS_ENDED || type > EVENT_SMART_HOME_WARNING)
        return nullptr;
    return type == EVENT_TIME ? "time" : is_telephony_type(type) ? "telephony" : "threshold";
}
