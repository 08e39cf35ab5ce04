// What both interfaces know about radio bases and their subscriptions.
#pragma once

#include "protocol/client/radio.h"
#include "protocol/payloads/radio.h"

OKU_EXPORT const char *const subscriptionState_string[8];
const char *subscription_state_text(uint32_t state); // "unknown" outside the table

// Whether the hexadecimal text gives exactly these bytes.
template <size_t N> bool bytes_from_hex(const char *text, std::array<uint8_t, N> &bytes, hex_form form = HEX_PLAIN)
{
    return create_byte_array_from_string(text, bytes.data(), N, form) == N;
}

inline bool is_set(const uuid_bytes &uid) { return uid != uuid_bytes{}; }

// The recent subscription with that UID on any radio base, or null. The all-zero UID names none.
const subscription_entry *find_subscription(const uuid_bytes &uid);

// Null when the base has a subscription that can be stopped; otherwise the error text.
const char *why_nothing_to_stop(const box_record *base);

// Fills in the code and its length; false when the text is no valid install code.
bool parse_install_code(const char *text, install_code_payload *payload);
