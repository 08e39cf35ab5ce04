#include "platform/virozuvurad/controls.h"
#include "protocol/client.h"

#include <sys/random.h>

const char *oku_identbuilder_build_ident_for(const char *prefix)
{
    static char ident[sizeof(uid_text)];
    uint32_t random[2];
    client_call();
    if (controls.ident.fires() || getrandom(random, sizeof random, 0) != sizeof random)
        return nullptr;

    snprintf(ident, sizeof ident, "%.3s%06X-%08X", prefix, random[0] >> 8, random[1]);
    if (!controls.next_idents.empty()) {
        snprintf(ident, sizeof ident, "%s", controls.next_idents.front().c_str());
        controls.next_idents.erase(controls.next_idents.begin());
    }
    return ident;
}
