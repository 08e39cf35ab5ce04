/*
 * Picks an id for a new template a random step above the highest one in use, and searches the
 * range from its start for a gap only when that step would reach its end.
 */
#include "core/template_ids.h"

#include "protocol/client.h"

#include <cstdlib>

constexpr uint32_t BASE_WITHOUT_TEMPLATES = 60100;
constexpr uint32_t LEAST_STEP = 2;
constexpr uint32_t RANDOM_STEPS = 32;

// The step is 2 to 33, so a highest id of 60100 is followed by one of 60102 to 60133.
uint32_t template_id_after(uint32_t highest) { return highest + LEAST_STEP + rand() % RANDOM_STEPS; }

uint16_t get_free_template_id()
{
    uint32_t highest = 0;
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        highest = std::max<uint32_t>(highest, record->id);

    const uint32_t base = highest < FIRST_TEMPLATE_ID ? BASE_WITHOUT_TEMPLATES : highest;
    const uint32_t candidate = template_id_after(base);
    if (candidate < LAST_TEMPLATE_ID)
        return candidate;

    for (uint32_t id = FIRST_TEMPLATE_ID; id < LAST_TEMPLATE_ID; id++)
        if (!okue_list_get_specificTemplate_by_id(id))
            return id;
    return 0;
}
