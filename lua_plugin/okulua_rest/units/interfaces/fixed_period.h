// The "fixedActivePeriod" object of alerts, buttons and the noise control: two pairs of keys that count only together.
#pragma once

#include "core/dates.h"
#include "okulua_rest/common/rest.h"

// Their errors differ: the noise control names itself, and checks the range even of an end without a start.
enum period_owner { PERIOD_OF_ACTION, PERIOD_OF_NOISE_CONTROL };

// Each reads its pair from the object on top, and answers REST_ABSENT when there is no end, with or without a start.
rest_result read_period_dates(lua_State *L, period_owner owner, uint32_t *start, uint32_t *end);
rest_result read_period_times(lua_State *L, period_owner owner, uint32_t *start, uint32_t *end);
