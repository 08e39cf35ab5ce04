// Addresses and codes as texts, and the DECT hand-over.
#include "protocol/client/radio.h"
#include "protocol/commands.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <span>

// Reads pairs of hexadecimal digits, between which one of the `separators` may stand, and gives their
// number. 0 for a text that holds anything else, or more than fits.
static size_t parse_hex(const char *text, std::span<uint8_t> out, std::string_view separators)
{
    const auto is_digit = [](char digit) { return isxdigit(static_cast<unsigned char>(digit)); };
    size_t count = 0;
    for (; *text; text += 2) {
        if (count > 0 && separators.find(*text) != separators.npos)
            text++;
        if (count == out.size() || !is_digit(text[0]) || !is_digit(text[1]))
            return 0;
        const char digits[] = {text[0], text[1], '\0'};
        out[count++] = strtoul(digits, nullptr, 16);
    }
    return count;
}

int create_byte_array_from_string(const char *text, uint8_t *out, int count, hex_form form)
{
    return parse_hex(text, {out, size_t(count)}, form == HEX_WITH_COLONS ? ":" : "");
}

void set_uuid_string_from_byteArray(const uint8_t uuid[16], char text[33])
{
    for (size_t i = 0; i < sizeof(uuid_bytes); i++)
        snprintf(text + 2 * i, 3, "%02X", uuid[i]);
}

static uint16_t crc16_x25(std::span<const uint8_t> bytes)
{
    constexpr uint16_t POLYNOMIAL = 0x8408;
    uint16_t crc = 0xFFFF;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; bit++)
            crc = crc & 1 ? crc >> 1 ^ POLYNOMIAL : crc >> 1;
    }
    return ~crc;
}

// An install code has 6, 8, 12 or 16 bytes and then their CRC, low byte first.
int LIB_OKU_alw_install_code_from_string(const char *text, uint8_t *length, uint8_t bytes[18])
{
    const size_t count = parse_hex(text, {bytes, 18}, " :-");
    if (count != 8 && count != 10 && count != 14 && count != 18)
        return -1;
    if (crc16_x25({bytes, count - 2}) != (bytes[count - 2] | bytes[count - 1] << 8))
        return -1;
    *length = count;
    return 0;
}

int LIB_OKU_alw_eui64_from_string(const char *text, uint8_t eui64[8])
{
    return parse_hex(text, {eui64, 8}, " :-") == 8 ? 0 : -1;
}

// There is no radio to move, so the service only journals this, under a code of the stand-in's own.
int okue_boxmove_dect_rfpi(const uint8_t *rfpi, uint32_t length)
{
    constexpr uint32_t BOXMOVE_RFPI = 1002;
    if (!rfpi || length > RFPI_SIZE) {
        errno = length > RFPI_SIZE ? E2BIG : EINVAL;
        return 0;
    }
    return okue_send_payload_enh(NO_DEVICE, BOXMOVE_RFPI, rfpi, length);
}
