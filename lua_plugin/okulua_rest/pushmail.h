// The "pushMail" object of a device.
#pragma once

#include "okulua_rest/common/rest.h"

void get_base_pushMail(lua_State *L, const device_record *device, const unit_uid_array &uids);

// Applies the object on top of the stack. What was sent stays sent when a later unit fails.
rest_result put_configuration_pushMail(lua_State *L, const device_record *device, const unit_uid_array &uids);
