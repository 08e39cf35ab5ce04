// Measured temperatures, in tenths of a degree Celsius.
#pragma once

#include "protocol/records/device.h"
#include "protocol/records/sensors.h"

// The sensors of these products are no finer than half a degree. So are those of wall displays, but
// the two interfaces tell a display differently.
inline bool product_measures_half_degrees(uint32_t product)
{
    return product == 0x60003 || (product >= 0x70002 && product <= 0x70004);
}

// To the nearest multiple of 5, symmetrically about 0. The mark of a missing value stays as it is.
inline int32_t rounded_to_half_degrees(int32_t tenths)
{
    const int64_t away = tenths < 0 ? -2 : 2;
    return tenths == MEASUREMENT_MISSING ? tenths : int32_t((tenths + away) / 5 * 5);
}

inline float degrees_of(int32_t tenths) { return float(tenths * 0.1); }
