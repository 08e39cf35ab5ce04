#include "core/hex.h"

void format_hex(const uint8_t *bytes, size_t count, char separator, char *out)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    for (size_t i = 0; i < count; i++) {
        if (separator && i > 0)
            *out++ = separator;
        *out++ = DIGITS[bytes[i] >> 4];
        *out++ = DIGITS[bytes[i] & 0xF];
    }
    *out = '\0';
}

void REST_set_maca_string_from_byteArray(const uint8_t bytes[6], char *out)
{
    format_hex(bytes, sizeof(mac_address), ':', out);
}

void REST_set_maca_serial_string_from_byteArray(const uint8_t bytes[6], char *out)
{
    format_hex(bytes, sizeof(mac_address), '\0', out);
}
