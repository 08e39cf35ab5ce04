// The template interfaces that switch, dim and colour.
#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/common/choices.h"
#include "okulua_rest/common/control_modes.h"
#include "okulua_rest/templates/interfaces/template_interfaces.h"
#include "okulua_rest/units/interfaces/color_control.h"

// Moves the switching, dimming and colour settings of a template between stored payloads and Lua
// tables. The get functions look up a payload in the record and write out what it holds. For
// on/off, relay and group master, the put functions describe their payloads in an action_form and
// pass it to write_action, with a read function that turns the request into payload values. Level
// and colour bypass that form: they send first and then add their action bits to writer.written.
// The limit below is one day in minutes.
constexpr uint32_t MAX_TOGGLE_BACK_MINUTES = 1440;

// Used in both directions, so a mode added here is both shown by the getter and accepted by the
// put function.
static constexpr named<uint32_t> LEVEL_MODES[] = {
    {"fixed", LEVEL_PERCENT}, {"increase", LEVEL_RAISE}, {"decrease", LEVEL_LOWER}};

// Shows the relay state and the switch-back time as controlMode and switchDuration. A record that
// applies the relay action but has no relay payload gets controlMode "unknown" and no
// switchDuration.
void get_configuration_template_onOffInterface(lua_State *L, const template_record *record)
{
    // Without this action bit nothing is written, not even "unknown".
    if (!record->applies(APPLY_RELAY_MANUAL))
        return;
    const on_off_payload *relay = okue_specificTemplate_getPayload_plug_relay(record);
    set_text(L, "controlMode", relay ? text_of(CONTROL_MODES, relay->state) : "unknown");
    if (!relay)
        return;

    const switch_back_payload *switch_back = okue_specificTemplate_get_switch_back_timer(record);
    // A missing timer payload and a stored 0 look the same: mode "permanent" without
    // toggleBackTime. A stored 30 gives mode "toggleBack" and toggleBackTime 30.
    const uint16_t minutes = switch_back ? switch_back->minutes.get() : 0;
    set_table(L, "switchDuration", [&] {
        set_text(L, "mode", minutes != 0 ? "toggleBack" : "permanent");
        if (minutes != 0)
            set_integer(L, "toggleBackTime", minutes);
    });
}

static rest_result put_configuration_template_onOffInterface_controlMode(lua_State *L, on_off_payload *relay)
{
    // Room for seven characters and the terminator; a longer keyword in CONTROL_MODES would need a
    // larger buffer.
    char keyword[8];
    // The field is optional: any result but REST_OK leaves the relay state as it was and still
    // counts as success.
    if (luarest_get_string_from_table(L, OPTIONAL, -1, keyword, "controlMode") != REST_OK)
        return REST_OK;
    const auto value = value_of_prefix(CONTROL_MODES, keyword);
    if (!value)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "template.onOffInterface.controlMode",
                                   "'%s' is not a valid controlMode", keyword);
    // Assigned only after the keyword has matched, so a refused request does not touch the state.
    relay->state = *value;
    return REST_OK;
}

// Expects the switchDuration table on top of the stack and reports the result as a single number,
// where 0 means permanent.
static rest_result put_configuration_template_onOffInterface_switchDuration(lua_State *L, uint32_t *minutes)
{
    // "toggleBack" is the longer keyword with ten characters, so it fits with its terminator and
    // one byte to spare.
    char keyword[12];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, keyword, "mode"));
    *minutes = 0;
    // Only the start of the text is compared, so a keyword with extra characters after "permanent"
    // is accepted too. The same holds for "toggleBack" below.
    if (std::string_view(keyword).starts_with("permanent"))
        return REST_OK;
    if (!std::string_view(keyword).starts_with("toggleBack"))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "template.onOffInterface.switchDuration.mode",
                                   "'%s' is not a valid switchDuration.mode", keyword);

    // The time is required only in this mode; for "permanent" the function has already returned
    // with 0.
    REST_TRY(luarest_get_uint32_t_from_table(L, REQUIRED, -1, minutes, "toggleBackTime"));
    // Both ends are allowed: 1 and 1440 pass, 0 and 1441 do not. Zero has to be refused because it
    // would be stored as "permanent".
    if (*minutes < 1 || *minutes > MAX_TOGGLE_BACK_MINUTES)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "template.onOffInterface.toggleBackTime",
                                   "toggleBackTime '%d' out of range", int(*minutes));
    return REST_OK;
}

// A toggle does not switch back: a request that changes either payload and asks for both gets its switch-back
// dropped, with a warning.
static rest_result read_switching(lua_State *L, action_writer &writer, on_off_payload *relay,
                                  switch_back_payload *switch_back)
{
    // Copied before controlMode is read, because that step changes *relay in place and the
    // comparison below needs the earlier state.
    const on_off_payload stored_relay = *relay;
    // Starts with the payload's own value, which stays unless the switchDuration reader overwrites
    // it.
    uint32_t minutes = switch_back->minutes;
    REST_TRY(put_configuration_template_onOffInterface_controlMode(L, relay));
    REST_TRY(with_table(L, -1, "switchDuration",
                        [&] { return put_configuration_template_onOffInterface_switchDuration(L, &minutes); }));

    // Counts as unchanged only if the record already has both payloads and neither value differs.
    // A stored combination of toggle and switch-back that is sent again as it stands is therefore
    // left alone.
    const bool unchanged = okue_specificTemplate_getPayload_plug_relay(writer.record) &&
                           okue_specificTemplate_get_switch_back_timer(writer.record) && *relay == stored_relay &&
                           switch_back->minutes == minutes;
    // For example, with "on" and 30 minutes stored, a request for toggle with toggleBackTime 30
    // changes the state, so the 30 becomes 0 and the warning is logged.
    if (relay->state == SWITCH_TOGGLE && minutes != 0 && !unchanged) {
        rest_log_warning(HERE_AS("put_configuration_template_onOffInterface"),
                         "setting switchDuration.mode of template %s to 'permanent', because of controlMode == toggle",
                         writer.record->uid.terminated());
        minutes = 0;
    }
    // The narrowing loses nothing: the number is 0, a checked value up to 1440, or what this same
    // field held before.
    switch_back->minutes = uint16_t(minutes);
    return REST_OK;
}

rest_result put_configuration_template_onOffInterface(lua_State *L, action_writer &writer, apply_action)
{
    // The payload entries, the template arguments and the pointer parameters of read_switching
    // have to keep the same order: relay first, timer second.
    static constexpr action_form<on_off_payload, switch_back_payload> FORM{
        .action = APPLY_RELAY_MANUAL,
        .payloads = {{
                         .stored = okue_specificTemplate_getPayload_plug_relay,
                         .kept = same_payload<on_off_payload>,
                         .code = CMD_SWITCH_ON_OFF,
                         .failure_field = "template.onOffInterface.controlMode",
                         .failure = "send template %s relay payload failed",
                     },
                     {
                         .stored = okue_specificTemplate_get_switch_back_timer,
                         .kept = same_payload<switch_back_payload>,
                         .code = CMD_SWITCH_BACK_TIMER,
                         .failure_field = "template.onOffInterface.toggleBackTime",
                         .failure = "send template %s toggleBackTime payload failed",
                     }},
        .read = read_switching,
    };
    return write_action(L, writer, FORM);
}

void get_configuration_template_relayManualInterface(lua_State *L, const template_record *record)
{
    // A state above SWITCH_ON cannot be told as true or false, so "enabled" is left out for it,
    // just as it is when there is no payload.
    if (const on_off_payload *relay = okue_specificTemplate_getPayload_plug_relay(record);
        relay && relay->state <= SWITCH_ON)
        set_bool(L, "enabled", relay->state == SWITCH_ON);
}

static rest_result read_relay(lua_State *L, action_writer &, on_off_payload *payload)
{
    bool enabled;
    REST_TRY(luarest_get_bool_from_table(L, REQUIRED, -1, &enabled, "enabled"));
    // The bool becomes 1 or 0, so this relies on the state values for on and off being those
    // numbers.
    payload->state = enabled;
    return REST_OK;
}

// The wireless networks and the trigger share one action; `action` is the bit that the request writes.
rest_result put_configuration_template_relayManualInterface(lua_State *L, action_writer &writer, apply_action action)
{
    // Not static, unlike the other forms here, because .action comes from the caller. A static
    // form would keep the action of the first call for all later ones.
    const action_form<on_off_payload> form{
        .action = action,
        .payloads = {{
            .stored = okue_specificTemplate_getPayload_plug_relay,
            .kept = same_payload<on_off_payload>,
            .code = CMD_SWITCH_ON_OFF,
            .failure_field = "relayInterface",
            .failure = "send template '%s' guestWifi/mainWifi/trigger payload failed",
        }},
        .read = read_relay,
    };
    return write_action(L, writer, form);
}

// Serves both as the filter for the offered units and as the check on the requested one, so the
// two cannot drift apart.
static bool can_be_master(const device_record *unit)
{
    return REST_device_is_onOff(unit) && !REST_device_is_group(unit);
}

void get_configuration_template_groupInterface(lua_State *L, const template_record *record)
{
    const master_unit_payload *master = okue_specificTemplate_get_switch_master(record);
    // The choices are listed even if the record has no master; the uid is then an empty text.
    set_unit_choices(L, "availableOnOffUnits", can_be_master);
    set_text(L, "onOffMasterUnitUid", master ? master->uid.view() : "");
}

// Without a master the getter's error stays recorded, and the request goes on without this interface. The stored
// master is not checked again.
static rest_result read_master(lua_State *L, action_writer &, master_unit_payload *payload)
{
    constexpr const char *KEY = "onOffMasterUnitUid";
    char uid[sizeof(uid_text)];
    if (luarest_get_string_from_table(L, REQUIRED, -1, uid, KEY) != REST_OK)
        return REST_ABSENT;
    if (payload->uid == uid)
        return REST_OK;
    const device_record *unit = REST_getcheck_unit_by_ain(uid);
    // An empty uid is let through and clears the master. Otherwise the message tells the two
    // failures apart: "unit" when the lookup finds nothing, "onOff unit" when it finds a device
    // that can_be_master rejects.
    if (uid[0] != '\0' && !(unit && can_be_master(unit)))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY, "%s '%s' does not belong to a valid %s", KEY, uid,
                                   unit ? "onOff unit" : "unit");
    payload->uid = uid;
    return REST_OK;
}

rest_result put_configuration_template_groupInterface(lua_State *L, action_writer &writer, apply_action)
{
    static constexpr action_form<master_unit_payload> FORM{
        .action = APPLY_GROUP_MASTER,
        .payloads = {{
            .stored = okue_specificTemplate_get_switch_master,
            .kept = same_payload<master_unit_payload>,
            .code = CMD_MASTER_UNIT,
            .failure_field = "onOffMasterUnitUid",
            .failure = "send template '%s' onOffMasterUnitUid payload failed",
        }},
        .read = read_master,
    };
    return write_action(L, writer, FORM);
}

void get_configuration_template_levelControlInterface(lua_State *L, const template_record *record)
{
    // Needs both the payload and the action bit; if either is missing, neither field is written.
    if (const level_payload *level = okue_specificTemplate_getPayload_level(record);
        level && record->applies(APPLY_LEVEL)) {
        set_text(L, "mode", text_of(LEVEL_MODES, level->mode));
        set_integer(L, "level", level->value);
    }
}

// Mode and level are both required, and both are checked before anything is sent. The new payload
// is not compared with the stored one here.
rest_result put_configuration_template_levelControlInterface(lua_State *L, action_writer &writer, apply_action)
{
    char keyword[10];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, keyword, "mode"));
    const auto mode = value_of(LEVEL_MODES, keyword);
    if (!mode)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "template.levelControlInterface.mode",
                                   "'%s' is not a valid mode", keyword);
    uint32_t percent;
    REST_TRY(luarest_get_uint32_t_from_table(L, REQUIRED, -1, &percent, "level"));
    // The same bound holds for all three modes, so a raise or a lowering is limited like a fixed
    // level. It also keeps the cast to uint8_t below from cutting off digits.
    if (percent > MAX_PERCENT)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "level", "level out of range (0 .. 100)");

    // Sent before the bits are set, so a failed send returns without marking the level as written.
    REST_TRY(send_action(L, writer, CMD_LEVEL, level_payload{.value = uint8_t(percent), .mode = *mode}, "levelControl",
                         "send template %s levelControl payload failed"));
    writer.written |= APPLY_LEVEL;
    // Such a record gets the relay bit along with the level bit, although no relay payload is sent
    // here.
    if (REST_template_has_valid_applyMask_for_onOff_or_lamp(writer.record))
        writer.written |= APPLY_RELAY_MANUAL;
    return REST_OK;
}

static void set_hue_and_saturation(lua_State *L, const smarthome_defaults_record *defaults, const color_payload *color)
{
    // When the stored pair matches a held palette colour, hsColor shows that colour's offered hue
    // and saturation instead of the stored numbers, so it agrees with activeHsColorPreset. Without
    // a match the stored numbers are shown.
    const palette_color *preset = find_held_color(defaults, {.hue = color->value, .saturation = color->saturation});
    if (preset)
        set_table(L, "activeHsColorPreset", [&] { set_color_preset(L, defaults, preset); });
    set_table(L, "hsColor", [&] {
        set_integer(L, "hue", preset ? preset->offered_hue : color->value);
        set_integer(L, "saturation", preset ? preset->offered_saturation : color->saturation);
    });
}

void get_configuration_template_colorControlInterface(lua_State *L, const template_record *record)
{
    if (!record->applies(APPLY_COLOR))
        return;
    // Runs before the payload is looked at, so the presets are built even when the record has no
    // colour stored.
    run_builder(L, HERE_AS("get_configuration_template_color"), [&] { get_base_globals_zelPresets(L); });

    const color_payload *color = okue_specificTemplate_getPayload_color(record);
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    // The payload's value field has two meanings: the hue in HS mode and the colour temperature in
    // temperature mode, so mode has to be checked before it is used. Without the defaults record
    // neither is shown.
    if (color && !defaults)
        report_no_palette(L, "template->colorControlInterface");
    else if (color && color->mode == COLOR_MODE_HS)
        set_hue_and_saturation(L, defaults, color);
    else if (color && color->mode == COLOR_MODE_TEMPERATURE)
        set_integer(L, "colorTemperature", color->value);
}

rest_result put_configuration_template_colorControlInterface(lua_State *L, action_writer &writer, apply_action)
{
    // Reading the request and sending the colour both happen in this call; the two action bits are
    // added only if it succeeds.
    REST_TRY(put_colorControlInterface(L, writer.device));
    writer.written |= APPLY_RELAY_MANUAL | APPLY_COLOR;
    return REST_OK;
}
