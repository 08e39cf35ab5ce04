// What the module entry needs of the command interface.
#pragma once

#include "core/lua_values.h"
#include "core/statistics_file.h"
#include "protocol/linkage.h"

extern const luaL_Reg okulua_functions[];
OKU_EXPORT statistics_state okulua_state;
