// What the multimeter interface and the statistics share.
#pragma once

#include <cstdint>

// REST shows a power ten times the record's number, in 32 bits as the record holds it. The record's unit is the
// service's own; the library knows none.
constexpr int32_t rest_power_of(int32_t power) { return int32_t(uint32_t(power) * 10); }
