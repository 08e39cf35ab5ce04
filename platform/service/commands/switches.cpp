// Switches and sockets.
#include "platform/service/commands.h"
#include "protocol/payloads/switch.h"

// Applies switch, lock, LED and sound-rule commands to the stored records that a command's id
// targets, with one handler registered per command code.
static const on_command switch_on_off(CMD_SWITCH_ON_OFF, [](const command &received) {
    const uint32_t state = received.as<on_off_payload>().state;
    // A toggle looks at each unit's own state, so a group with one unit on and one off ends up
    // swapped, not aligned. Other values count as on unless they are SWITCH_OFF.
    for (simpleonoff_record *unit : targets<simpleonoff_record>(received.id))
        unit->state = state == SWITCH_TOGGLE ? unit->state == SWITCH_OFF : state != SWITCH_OFF;
});

static const on_command set_lock(CMD_SWITCH_LOCK, [](const command &received) {
    const auto payload = received.as<lock_payload>();
    const auto change = [](be<uint32_t> &setting, uint32_t value) {
        if (value != SETTING_UNCHANGED)
            setting = value;
    };
    for (simpleonoff_record *unit : targets<simpleonoff_record>(received.id)) {
        change(unit->power_on_mode, payload.power_on_mode);
        change(unit->lock, payload.lock);
    }
    // Thermostats take only the lock from this payload; its power-on mode is for switches.
    for (hkr_record *thermostat : targets<hkr_record>(received.id))
        change(thermostat->lock, payload.lock);
});

static const on_command set_led(CMD_SWITCH_LED, [](const command &received) {
    for (switch_record *unit : targets<switch_record>(received.id))
        unit->led_state = received.as<led_payload>().state;
});

static const on_command set_sound_rule(CMD_SOUND_RULE, [](const command &received) {
    for (micro_record *microphone : targets<micro_record>(received.id))
        microphone->rule = received.as<sound_rule>();
});
