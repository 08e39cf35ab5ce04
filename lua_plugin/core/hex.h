// Bytes as upper-case hexadecimal digits: serial numbers, subscription UIDs, meter ids.
#pragma once

#include "protocol/fields.h"
#include "protocol/linkage.h"

// Writes two digits per byte, a `separator` between bytes unless it is NUL, and a final NUL.
void format_hex(const uint8_t *bytes, size_t count, char separator, char *out);

template <size_t N> text<2 * N + 1> hex_text(const std::array<uint8_t, N> &bytes)
{
    char digits[2 * N + 1];
    format_hex(bytes.data(), N, '\0', digits);
    return digits;
}

OKU_EXPORT void REST_set_maca_string_from_byteArray(const uint8_t bytes[6], char *out); // 18 bytes, with colons
void REST_set_maca_serial_string_from_byteArray(const uint8_t bytes[6], char *out);     // 13 bytes
