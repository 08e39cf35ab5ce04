// What the multimeter interface and the statistics share.
#pragma once

#include <cstdint>

// The service counts power in hundredths of a watt.
constexpr int32_t milliwatts_of(int32_t power) { return int32_t(uint32_t(power) * 10); }
