// Levels and colours. A lamp reaches them at once, whatever the transition time.
#include "platform/service/commands.h"
#include "protocol/payloads/lamp.h"

constexpr int MAX_LEVEL = 255;

static void set_percent(level_control_record *unit, int percent)
{
    unit->percent = std::clamp<int>(percent, 0, MAX_PERCENT);
    unit->level = (unit->percent * MAX_LEVEL + MAX_PERCENT / 2) / MAX_PERCENT;
}

static const on_command set_level(CMD_LEVEL, [](const command &received) {
    const auto payload = received.as<level_payload>();
    for (level_control_record *unit : targets<level_control_record>(received.id)) {
        const int current = unit->percent == LEVEL_UNKNOWN ? 0 : unit->percent.get();
        switch (payload.mode) {
        case LEVEL_ABSOLUTE:
            unit->level = payload.value;
            unit->percent = (payload.value * MAX_PERCENT + MAX_LEVEL / 2) / MAX_LEVEL;
            break;
        case LEVEL_PERCENT:
            set_percent(unit, payload.value);
            break;
        case LEVEL_RAISE:
            set_percent(unit, current + payload.value);
            break;
        case LEVEL_LOWER:
            set_percent(unit, current - payload.value);
            break;
        }
    }
});

// A preset is known by its offered colour or, unless the colour is free, by the one that lamps hold.
template <class Payload> static color_state color_of(const Payload &payload)
{
    if (payload.mode != COLOR_MODE_HS)
        return {.mode = payload.mode, .unmapped_hue = payload.value};

    const auto is = [&](uint16_t hue, uint8_t saturation) {
        return payload.value == hue && payload.saturation == saturation;
    };
    if (const auto *defaults = store::find<smarthome_defaults_record>())
        for (const palette_color &preset : defaults->palette)
            if (is(preset.offered_hue, preset.offered_saturation) ||
                (!payload.free_color && is(preset.hue, preset.saturation)))
                return {COLOR_MODE_HS, preset.offered_hue, preset.hue, preset.offered_saturation, preset.saturation};
    return {COLOR_MODE_HS, payload.value, payload.value, payload.saturation, payload.saturation};
}

static const on_command set_color(CMD_COLOR, [](const command &received) {
    for (color_control_record *lamp : targets<color_control_record>(received.id))
        lamp->current = color_of(received.as<color_payload>());
});

static const on_command set_power_on_state(CMD_POWER_ON_STATE, [](const command &received) {
    constexpr color_state NO_COLOR{.mode = COLOR_MODE_NONE, .unmapped_hue = POWER_ON_NO_VALUE};
    if (const auto level = received.as<power_on_level_payload>(); level.form == POWER_ON_LEVEL_FORM)
        for (level_control_record *unit : targets<level_control_record>(received.id))
            unit->power_on_percent = level.apply ? level.percent.get() : POWER_ON_NO_VALUE;
    if (const auto color = received.as<power_on_color_payload>(); color.form == POWER_ON_COLOR_FORM)
        for (color_control_record *lamp : targets<color_control_record>(received.id))
            lamp->power_on = color.apply ? color_of(color) : NO_COLOR;
});
