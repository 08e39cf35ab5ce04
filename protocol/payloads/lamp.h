// Commands for lamps. The level is also a blind's position.
#pragma once

#include "protocol/records/switching.h"

constexpr uint32_t MAX_PERCENT = 100;

enum level_mode : uint32_t { LEVEL_ABSOLUTE = 0, LEVEL_PERCENT = 1, LEVEL_RAISE = 3, LEVEL_LOWER = 5 };

// CMD_LEVEL
struct level_payload {
    uint8_t value; // 0 to 255 in LEVEL_ABSOLUTE, else percent
    uint8_t reserved[3];
    be<uint32_t> mode;
};
PIN_SIZE(level_payload, 8);

enum : uint8_t { HS_MODE_FIRST = 1, HS_MODE_DEFAULT = 3, HS_MODE_LAST = 4 };

// CMD_COLOR
struct color_payload {
    be<uint32_t> mode;
    be<uint16_t> value; // the hue or the colour temperature
    uint8_t saturation;
    uint8_t hs_mode;
    uint8_t free_color; // 0: a colour of the palette
    uint8_t reserved[3];
    be<uint16_t> duration;
};
PIN_OFFSET(color_payload, duration, 12);

constexpr uint16_t POWER_ON_NO_VALUE = 65535;
constexpr uint8_t POWER_ON_NO_SATURATION = 255;
enum power_on_form : uint32_t { POWER_ON_LEVEL_FORM = 0, POWER_ON_COLOR_FORM = 1 };

// CMD_POWER_ON_STATE has these two forms. Without `apply` the lamp has no such power-on value.
struct power_on_level_payload {
    be<uint32_t> apply;
    be<uint32_t> form = POWER_ON_LEVEL_FORM;
    be<uint16_t> percent;
};

struct power_on_color_payload {
    be<uint32_t> apply;
    be<uint32_t> form = POWER_ON_COLOR_FORM;
    be<uint32_t> mode;
    be<uint16_t> value; // the hue or the colour temperature
    uint8_t saturation;
    uint8_t reserved;
    uint8_t free_color;
};
PIN_OFFSET(power_on_color_payload, free_color, 16);

inline power_on_level_payload power_on_level(uint16_t percent)
{
    return {.apply = percent != POWER_ON_NO_VALUE, .percent = percent};
}
