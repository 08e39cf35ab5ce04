// The few localised texts that the library asks for, in English.
#include "protocol/boxenv.h"
#include "protocol/client.h"

char *Localize_WithTypes(int text_id, const char *)
{
    static constexpr std::pair<int, const char *> TEXTS[] = {
        {5593, "Coming home"},      {5594, "Leaving home"},    {5595, "Leaving the office"},
        {5596, "Window left open"}, {5597, "Call indication"},
    };
    for (const auto &[id, text] : TEXTS)
        if (id == text_id)
            return slab_dstrdup(text, __FILE__, __LINE__);
    return nullptr;
}
