// The client library's calls for radio bases, and its conversions of their addresses and codes.
#pragma once

#include "protocol/client.h"

enum hex_form : int { HEX_PLAIN = 0, HEX_WITH_COLONS = 1 };

// The number of bytes converted, at most `count`.
OKU_EXPORT int create_byte_array_from_string(const char *text, uint8_t *out, int count, hex_form form);
OKU_EXPORT void set_uuid_string_from_byteArray(const uint8_t uuid[16], char text[33]);

// Both answer 0 for a valid text.
OKU_EXPORT int LIB_OKU_alw_install_code_from_string(const char *text, uint8_t *length, uint8_t bytes[18]);
OKU_EXPORT int LIB_OKU_alw_eui64_from_string(const char *text, uint8_t eui64[8]);

constexpr size_t RFPI_SIZE = 5;                                              // the identity of a DECT base
OKU_EXPORT int okue_boxmove_dect_rfpi(const uint8_t *rfpi, uint32_t length); // 0 with errno when it fails
