// Commands for blinds.
#include "okulua/command.h"
#include "protocol/payloads/blind.h"

using blind_feature = uint8_t blind_record::*;

// Sends to the device of argument 1, which the caller reads before the value, unless that is no blind or lacks the
// feature.
static int send_to_blind(lua_State *L, uint32_t id, const char *function, blind_payload payload,
                         blind_feature feature = nullptr)
{
    // Comes after the callers have read their arguments, so a bad argument is reported before a
    // missing initialisation.
    require_initialised(L);
    require_record(L, okue_list_get_device_by_id, id, function);

    const blind_record *blind = okue_list_get_blind_by_id(id);
    // A device that is no blind, or a blind without the feature, is passed over silently: nothing
    // is sent, and Lua sees the same as after a success. A null feature skips that test.
    if (blind && !(feature && blind->*feature == BLIND_FEATURE_MISSING))
        require_sent(L, send_command(id, CMD_BLIND, payload));
    return 0;
}

// The upper bound must fit in the returned byte, so it may not exceed 255.
static uint8_t check_value(lua_State *L, const char *name, uint32_t least, uint32_t most)
{
    // A -1 held as unsigned is 4294967295 and fails the upper bound even when the lower one is 0;
    // the message casts it back to show -1.
    const uint32_t value = check_integer(L, 2);
    if (value < least || value > most)
        raise_error(L, "invalid %s %d", name, int(value));
    return value;
}

// Argument 2 picks one of three commands, counting from 1.
static int send_choice(lua_State *L, const char *function, const char *name, const blind_command (&choices)[3])
{
    // Read in a statement of its own, because C++ does not fix the order in which a call's
    // arguments are evaluated.
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return send_to_blind(L, id, function, {.command = choices[check_value(L, name, 1, std::size(choices)) - 1]});
}

int pSetBlindOpenCloseStop(lua_State *L)
{
    // The order of this list is what scripts see: 1 opens, 2 closes and 3 stops.
    return send_choice(L, __func__, "openclosestop", {BLIND_OPEN, BLIND_CLOSE, BLIND_STOP});
}

int pSetBlindEndposition(lua_State *L)
{
    return send_choice(L, __func__, "endposition cmd",
                       {BLIND_SET_UPPER_END, BLIND_SET_LOWER_END, BLIND_END_POSITION_STEP_3});
}

int pResetBlindOptions(lua_State *L)
{
    return send_to_blind(L, okulua_get_device_id_arg(L, 1), __func__, {.command = BLIND_RESET});
}

// Argument 2 is the setting's new value.
#define BLIND_SETTING(function, name, least, most, command, feature) \
    int function(lua_State *L) \
    { \
        const uint32_t id = okulua_get_device_id_arg(L, 1); \
        return send_to_blind(L, id, __func__, {command, check_value(L, name, least, most)}, feature); \
    }

// With nullptr the command goes to every blind, while the settings below are dropped for a blind
// whose field reads BLIND_FEATURE_MISSING. Inside the macro, __func__ is the name of the function
// being defined, so errors carry the right one.
BLIND_SETTING(pSetBlindMotorDirection, "direction", 0, 1, BLIND_MOTOR_DIRECTION, nullptr)
BLIND_SETTING(pSetBlindFlyGuardInstalled, "fly_guard_installed", 0, 1, BLIND_FLY_GUARD,
              &blind_record::fly_guard_installed)
BLIND_SETTING(pSetBlindFreezeProtect, "freeze_protect", 0, 1, BLIND_FREEZE_PROTECT, &blind_record::freeze_protect)
BLIND_SETTING(pSetBlindCurrentSense, "current_sense", 0, 1, BLIND_CURRENT_SENSE, &blind_record::current_sense)
BLIND_SETTING(pSetBlindSlatRunTime, "slat_run_time", MIN_SLAT_RUN_TIME, MAX_SLAT_RUN_TIME, BLIND_SLAT_RUN_TIME,
              &blind_record::slat_run_time)
BLIND_SETTING(pSetLamellarMode, "lamellar_mode", 0, 3, BLIND_LAMELLAR_MODE, &blind_record::lamellar_mode)
