// The measurement histories of a unit.
#pragma once

#include "core/statistics_file.h"
#include "okulua_rest/units/interfaces.h"

// Adds "statistics" to the unit object on top.
void get_base_unit_statistics(lua_State *L, const unit_context &unit);

// For other modules: see position_on_kind().
OKU_EXPORT int REST_zel_home_stats_get_statistik_ebenen(statistics_cursor *cursor, const uint8_t *directory,
                                                        uint32_t *level_count, uint32_t kind);
