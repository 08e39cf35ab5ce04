// What nearly every file of the REST interface needs.
#pragma once

#include "core/call.h"
#include "core/enumeration.h"
#include "core/send.h"
#include "okulua_rest/common/request.h"
#include "okulua_rest/common/response.h"
#include "okulua_rest/common/stack_check.h"
#include "okulua_rest/common/zel_home_device_getter.h"
#include "okulua_rest/common/zel_home_device_helper.h"

// Most resources come in two views; the configuration shows and takes more.
enum rest_view { OVERVIEW, CONFIGURATION };

// A handler runs with the request at REQUEST, the response at RESPONSE and the client library initialised.
#define REST(name, handler, dump) rest_result handler(lua_State *L);
#include "okulua_rest/functions.def"
#undef REST
