// Blinds. One that is set moving stays so until it is stopped.
#include "platform/service/commands.h"
#include "protocol/payloads/blind.h"

struct blind_setting {
    blind_command command;
    uint8_t blind_record::*field;
    uint8_t after_reset;
};

static constexpr blind_setting SETTINGS[] = {
    {BLIND_MOTOR_DIRECTION, &blind_record::motor_direction},
    {BLIND_FLY_GUARD, &blind_record::fly_guard_installed},
    {BLIND_FREEZE_PROTECT, &blind_record::freeze_protect},
    {BLIND_CURRENT_SENSE, &blind_record::current_sense},
    {BLIND_SLAT_RUN_TIME, &blind_record::slat_run_time, MIN_SLAT_RUN_TIME},
    {BLIND_LAMELLAR_MODE, &blind_record::lamellar_mode},
};

static void change_settings(blind_record *blind, const blind_payload &payload)
{
    for (const blind_setting &setting : SETTINGS) {
        uint8_t &value = blind->*setting.field;
        if (value == BLIND_FEATURE_MISSING)
            continue;
        if (payload.command == setting.command)
            value = payload.value;
        else if (payload.command == BLIND_RESET)
            value = setting.after_reset;
    }
}

static void drive(blind_record *blind, uint32_t command)
{
    const uint16_t at_rest = blind->openclose_status & ~BLIND_MOTION_BITS;
    switch (command) {
    case BLIND_OPEN:
        blind->openclose_status = at_rest | BLIND_OPENING;
        break;
    case BLIND_CLOSE:
        blind->openclose_status = at_rest | BLIND_CLOSING;
        break;
    case BLIND_STOP:
        blind->openclose_status = at_rest;
        break;
    case BLIND_SET_UPPER_END:
        blind->end_positions_set |= END_POSITION_OPEN;
        break;
    case BLIND_SET_LOWER_END:
        blind->end_positions_set |= END_POSITION_CLOSED;
        break;
    case BLIND_RESET:
        blind->end_positions_set = 0;
        break;
    }
}

static const on_command control_blind(CMD_BLIND, [](const command &received) {
    const auto payload = received.as<blind_payload>();
    for (blind_record *blind : targets<blind_record>(received.id)) {
        drive(blind, payload.command);
        change_settings(blind, payload);
    }
});
