// The client library's calls for triggers.
#pragma once

#include "protocol/client.h"

OKU_EXPORT int zel_home_is_preset_trigger(const trigger_record *trigger);
OKU_EXPORT int zel_home_is_single_trigger(const trigger_record *trigger);

// Whether the type is a state that lasts, as opposed to something that happens.
OKU_EXPORT int zel_home_is_trigger_type_state_dependent(uint32_t type);
OKU_EXPORT int zel_home_trigger_is_number_in_list(const char *number, const char *list);

// These take a trigger_payload by the address of its ident.
OKU_EXPORT void zel_home_trigger_mirror_events_into_condition(void *from_ident);
OKU_EXPORT int zel_home_is_trigger_payload_purely_state_dependent(const void *from_ident);
