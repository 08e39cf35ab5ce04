// What the command interface offers other modules of the statistics files.
#pragma once

#include "core/statistics_file.h"
#include "protocol/linkage.h"

// See position_on_kind().
OKU_EXPORT int zel_home_stats_get_statistik_ebenen(statistics_cursor *cursor, const uint8_t *directory,
                                                   uint32_t *level_count, uint32_t kind);
