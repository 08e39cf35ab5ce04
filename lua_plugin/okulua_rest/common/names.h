// The names of devices, units, groups, templates and triggers.
#pragma once

#include "okulua_rest/common/rest.h"

using name_buffer = char[82]; // larger than a name may be, so that one too long shows

rest_result check_name_format_and_length(lua_State *L, const char *name);

// Reads the required "name" of a request that creates something.
rest_result set_post_name_from_payload(lua_State *L, name_buffer &name);

// Applies the request's optional "name". A name that is refused is recorded but is no failure:
// the caller goes on with the other keys.
rest_result put_configuration_name(lua_State *L, const device_record *device);
