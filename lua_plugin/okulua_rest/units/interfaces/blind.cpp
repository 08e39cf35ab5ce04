// The blind interface: movement, end positions and options.
#include "protocol/payloads/blind.h"

#include "okulua_rest/units/interfaces.h"

constexpr float TENTHS_PER_SECOND = 10;

// A setting whose byte is 0 for off, 1 for on, and anything else when the blind lacks the feature.
struct blind_option {
    const char *key;
    uint8_t blind_record::*setting;
    blind_command command;
    const char *feature; // these two as the errors name them
    const char *payload;

    bool offered_by(const blind_record *blind) const { return blind->*setting <= 1; }
};

static constexpr blind_option FLY_SCREEN{"flyScreenProtectionEnabled", &blind_record::fly_guard_installed,
                                         BLIND_FLY_GUARD, "flyScreenProtection", "blind flyScreen"};
static constexpr blind_option FREEZE_PROTECTION{"freezeProtectionEnabled", &blind_record::freeze_protect,
                                                BLIND_FREEZE_PROTECT, "freezeProtection", "blind freezeProtect"};
static constexpr blind_option CURRENT_SENSING{"currentSensingEnabled", &blind_record::current_sense,
                                              BLIND_CURRENT_SENSE, "current sensing", "blind currentSensingEnabled"};
static constexpr blind_option LAMELLAR{"lamellarEnabled", &blind_record::lamellar_mode, BLIND_LAMELLAR_MODE, "lamellar",
                                       "blind lamellarEnabled"};

static constexpr named<uint16_t> MOTIONS[] = {{"moveUp", BLIND_OPENING}, {"moveDown", BLIND_CLOSING}};
static constexpr named<blind_command> ACTIONS[] = {
    {"moveUp", BLIND_OPEN}, {"moveDown", BLIND_CLOSE}, {"stop", BLIND_STOP}};

static const char *blind_state(const unit_context &unit, const blind_record *blind)
{
    if (!unit.connected)
        return "unknown";
    return blind->end_positions_set == END_POSITIONS_BOTH ? "endPositionConfigured" : "endPositionNotConfigured";
}

static void get_base_blindInterface(lua_State *L, const unit_context &unit, const blind_record *blind)
{
    if (!unit.is_group)
        REST_BUILD(L, set_text(L, "blindState", blind_state(unit, blind)));
    REST_BUILD(L, set_text(L, "blindAction", text_of(MOTIONS, blind->openclose_status & BLIND_MOTION_BITS, "stop")));
}

static void set_end_positions(lua_State *L, const blind_record *blind)
{
    set_table(L, "endPositions", [&] {
        set_bool(L, "upperEndPositionEnabled", blind->end_positions_set & END_POSITION_OPEN);
        set_bool(L, "lowerEndPositionEnabled", blind->end_positions_set & END_POSITION_CLOSED);
        set_bool(L, "motorReversedActive", blind->motor_direction);
    });
}

static void get_configuration_blindInterface(lua_State *L, const unit_context &unit, const blind_record *blind)
{
    for (const blind_option *option : {&FLY_SCREEN, &FREEZE_PROTECTION, &CURRENT_SENSING, &LAMELLAR})
        if (option->offered_by(blind))
            REST_BUILD(L, set_bool(L, option->key, blind->*option->setting));
    if (unit.connected && blind->supported_end_position_configuration_modes)
        REST_BUILD(L, set_end_positions(L, blind));
    if (blind->lamellar_mode == 1 && blind->slat_run_time != BLIND_FEATURE_MISSING)
        REST_BUILD(L, set_number(L, "lamellarSlatRuntime", blind->slat_run_time / TENTHS_PER_SECOND));
}

void get_blindInterface(lua_State *L, const unit_context &unit)
{
    const blind_record *blind = okue_list_get_blind_by_id(unit.id());
    luarest_newtable(L, 3);
    set_interface_state(L, unit, blind);
    if (blind)
        REST_BUILD(L, get_base_blindInterface(L, unit, blind));
    if (blind && unit.configuration && !unit.is_group)
        REST_BUILD(L, get_configuration_blindInterface(L, unit, blind));
    lua_setfield(L, -2, "blindInterface");
}

static rest_result send_blind_command(lua_State *L, const blind_record *blind, const char *what, blind_command command,
                                      uint8_t value = 0)
{
    return report_sent(L, send_command(blind->id, CMD_BLIND, blind_payload{command, value}), nullptr, what);
}

static rest_result put_blindInterface_blindAction(lua_State *L, const blind_record *blind, presence need)
{
    char name[25];
    if (const rest_result found = luarest_get_string_from_table(L, need, -1, name, "blindAction"); found != REST_OK)
        return found;
    const auto action = value_of_prefix(ACTIONS, name);
    if (!action)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "blindAction", "'%s' is not a valid blindAction", name);
    return send_blind_command(L, blind, "blindAction", *action);
}

static rest_result require_feature(lua_State *L, const blind_record *blind, const blind_option &option, const char *key)
{
    if (option.offered_by(blind))
        return REST_OK;
    return luarest_appendError(L, REST_ERR_FEATURE_MISSING, key, "blind has no %s feature", option.feature);
}

static rest_result put_configuration_blind_option(lua_State *L, const blind_record *blind, const blind_option &option)
{
    bool enabled;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, option.key) != REST_OK)
        return REST_OK;
    REST_TRY(require_feature(L, blind, option, option.key));
    return send_blind_command(L, blind, option.payload, option.command, enabled);
}

static rest_result put_configuration_blind_triggerReset(lua_State *L, const blind_record *blind)
{
    bool reset;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &reset, "triggerReset") != REST_OK)
        return REST_OK;
    if (!reset)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "triggerReset",
                                   "blind endPositions.triggerReset needs to be set to true");
    return send_blind_command(L, blind, "blind triggerReset", BLIND_RESET);
}

static rest_result put_configuration_blind_endPositions(lua_State *L, const blind_record *blind)
{
    bool upper = false, lower = false;
    luarest_get_bool_from_table(L, OPTIONAL, -1, &upper, "upperEndPositionEnabled");
    luarest_get_bool_from_table(L, OPTIONAL, -1, &lower, "lowerEndPositionEnabled");
    if (!upper && !lower)
        return REST_OK;

    if (upper && blind->end_positions_set == END_POSITION_OPEN)
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "upperEndPositionEnabled",
                                   "upper end position already set");
    if (lower && blind->end_positions_set == END_POSITION_CLOSED)
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "lowerEndPositionEnabled",
                                   "lower end position already set");
    if (upper && lower)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "endPositions",
                                   "only one end position can be set at once");
    if (blind->end_positions_set == END_POSITIONS_BOTH)
        return luarest_appendError(
            L, REST_ERR_INVALID_VALUE, "reset",
            "blind end positions already set. please reset first, before configuring endPosistion or motor direction");
    return send_blind_command(L, blind, "blind end position", upper ? BLIND_SET_UPPER_END : BLIND_SET_LOWER_END);
}

static rest_result put_configuration_blind_motorReversed(lua_State *L, const blind_record *blind)
{
    bool reversed;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &reversed, "motorReversedActive") != REST_OK)
        return REST_OK;
    if (blind->end_positions_set == END_POSITIONS_BOTH)
        return luarest_appendError(
            L, REST_ERR_INVALID_VALUE, "reset",
            "blind end positions already set. please reset first, before  configuring endPosistion or motor direction");
    return send_blind_command(L, blind, "blind motorReversedActive", BLIND_MOTOR_DIRECTION, reversed);
}

// The later steps do not see a reset that the first one sends: the service applies it after the call.
static rest_result put_end_position_steps(lua_State *L, const unit_context &unit, const blind_record *blind)
{
    if (!unit.connected)
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, "endPositions",
                                   "blind does not allow for configuring end positions");
    REST_TRY(put_configuration_blind_triggerReset(L, blind));
    REST_TRY(put_configuration_blind_endPositions(L, blind));
    return put_configuration_blind_motorReversed(L, blind);
}

static rest_result put_configuration_blind_lamellarSlatRuntime(lua_State *L, const blind_record *blind)
{
    float seconds;
    if (luarest_get_float_from_table(L, OPTIONAL, -1, &seconds, "lamellarSlatRuntime") != REST_OK)
        return REST_OK;
    REST_TRY(require_feature(L, blind, LAMELLAR, "lamellarSlatRuntime"));

    // In single precision, so that 2.3, which arrives as 2.2999999, gives 23.
    const float tenths = seconds * TENTHS_PER_SECOND;
    if (!(tenths >= MIN_SLAT_RUN_TIME && tenths <= MAX_SLAT_RUN_TIME))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "lamellarSlatRuntime",
                                   "lamellarSlatRuntime is out of range (1.5 .. 10)");
    return send_blind_command(L, blind, "blind lamellarSlatRuntime", BLIND_SLAT_RUN_TIME, uint8_t(tenths));
}

rest_result put_blindInterface(lua_State *L, const unit_context &unit)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "blind", "no valid blind-object");
    const blind_record *blind = okue_list_get_blind_by_id(unit.id());
    if (!blind)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "blindInterface", "not a valid blind unit");

    REST_TRY(put_blindInterface_blindAction(L, blind, unit.configuration ? OPTIONAL : REQUIRED));
    if (!unit.configuration || unit.is_group)
        return REST_OK;

    REST_TRY(put_configuration_blind_option(L, blind, FLY_SCREEN));
    REST_TRY(put_configuration_blind_option(L, blind, FREEZE_PROTECTION));
    REST_TRY(with_table(L, -1, "endPositions", [&] { return put_end_position_steps(L, unit, blind); }));
    REST_TRY(put_configuration_blind_option(L, blind, CURRENT_SENSING));
    REST_TRY(put_configuration_blind_option(L, blind, LAMELLAR));
    return put_configuration_blind_lamellarSlatRuntime(L, blind);
}
