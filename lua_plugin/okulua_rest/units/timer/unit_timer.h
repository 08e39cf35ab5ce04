// The "timer" object of a unit.
#pragma once

#include "okulua_rest/units/interfaces.h"

// Adds "timer" to the unit object on top, if this kind of unit has one.
void get_base_unit_timer(lua_State *L, const unit_context &unit);

// Applies the request's "timer" object on top. What was sent before a failure stays sent.
rest_result put_configuration_timer(lua_State *L, const unit_context &unit);
