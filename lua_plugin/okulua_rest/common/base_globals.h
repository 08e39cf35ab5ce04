// The settings of the whole home, which several resources show and change.
#pragma once

#include "okulua_rest/common/rest.h"

// Each adds its one key to the table on top.
void get_base_globals_zelPresets(lua_State *L);
void get_base_globals_location(lua_State *L);
void get_base_globals_energyKeyFigures(lua_State *L);

// Each reads the request's sub-object on top.
rest_result put_configuration_location(lua_State *L);
rest_result put_configuration_energyKeyFigures(lua_State *L);

rest_result report_no_globals(lua_State *L, const char *field);

// Leaves the date as it was when the time has none.
void calc_date_from_unix_timestamp(lua_State *L, int64_t time, short_date *date);
