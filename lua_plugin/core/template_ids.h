// Choosing the id of a new template.
#pragma once

#include <cstdint>

// An id that no template uses, or 0.
uint16_t get_free_template_id();

// Ids are spread out at random, so that two clients which create a template at once rarely pick the same.
uint32_t template_id_after(uint32_t highest);
