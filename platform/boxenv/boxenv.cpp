// A router's features are environment variables here: all are on, unless CONFIG_<feature> is "n".
#include "protocol/boxenv.h"

#include <string>
#include <sys/random.h>

int boxenv_config_is(const char *feature)
{
    const char *setting = getenv((std::string("CONFIG_") + feature).c_str());
    return !setting || setting[0] != 'n';
}

int qbconf_get_mac(int, uint8_t mac[6])
{
    constexpr mac_address OWN = {0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
    std::copy(OWN.begin(), OWN.end(), mac);
    return boxenv_config_is("MAC") ? 0 : -1;
}

int UTF8_strlen(const char *text)
{
    constexpr uint32_t LEAST_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    int characters = 0;
    for (const auto *next = reinterpret_cast<const uint8_t *>(text); *next; characters++) {
        const int length = std::countl_one(*next);
        if (length == 1 || length > 4)
            return -1;
        uint32_t code = *next++ & (0x7F >> length);
        for (int i = 1; i < length; i++) {
            if ((*next & 0xC0) != 0x80)
                return -1;
            code = code << 6 | (*next++ & 0x3F);
        }
        if (code < LEAST_FOR_LENGTH[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return -1;
    }
    return characters;
}

void uuid_create(uint8_t uuid[16])
{
    if (getrandom(uuid, sizeof(uuid_bytes), 0) != sizeof(uuid_bytes))
        abort();
}
