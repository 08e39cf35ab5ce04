// What the module entry needs of the REST interface.
#pragma once

#include "core/lua_values.h"
#include "core/statistics_file.h"
#include "protocol/linkage.h"

OKU_EXPORT statistics_state global_rest_statistics_state;

void init_oku_rest_api(lua_State *L);
