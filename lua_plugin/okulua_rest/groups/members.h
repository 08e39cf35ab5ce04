// Changing the members of a group.
#pragma once

#include "okulua_rest/common/rest.h"

// Takes the unit out of the group that it is in, if any.
rest_result delete_unit_from_group(lua_State *L, const device_record *unit);

// Makes the request's optional "memberUnitUids" the members of the group.
rest_result put_configuration_memberUnitUids(lua_State *L, const device_record *group);

// Adds the request's required "memberUnitUids" to a group of this name, which the service then creates.
rest_result post_configuration_memberUnitUids(lua_State *L, const char *group_name);
