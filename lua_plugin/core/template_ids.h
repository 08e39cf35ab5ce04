// Choosing the id of a new template.
#pragma once

#include <cstdint>

// An id that no template uses, or 0.
uint16_t get_free_template_id();
