// The template interface for thermostats: a set point, a special mode, or periods.
#include "okulua_rest/common/interfaces/interface_thermostat_common.h"
#include "okulua_rest/templates/interfaces/template_interfaces.h"

// Reads and writes the thermostat part of a template, where one "mode" keyword decides which
// payload is meant. MODES maps that keyword to action bits, and the put function uses these to
// choose between set point, special mode and periods. It adds the bits to writer.written only
// after the chosen branch has succeeded. The getter goes the other way, from the action bits of
// the record to the keyword and its fields.
constexpr uint32_t MAX_SPECIAL_MODE_TIME = 14400;
// Applies in both directions: a relative temperature may lie between -15 and 15.
constexpr float MAX_SHIFT = 15;

// Three keywords share the timer control action, so this table alone cannot tell them apart;
// SPECIAL_MODES is needed for that.
static constexpr named<uint32_t> MODES[] = {
    {"setPointTemperature", APPLY_THERMOSTAT_TEMPERATURE},
    {"boost", APPLY_THERMOSTAT_TIMER_CONTROL},
    {"windowOpenMode", APPLY_THERMOSTAT_TIMER_CONTROL},
    {"disableSpecialMode", APPLY_THERMOSTAT_TIMER_CONTROL},
    {"summerPeriod", APPLY_THERMOSTAT_SUMMER},
    {"holidayPeriods", APPLY_THERMOSTAT_HOLIDAYS},
    {"summerAndHolidayPeriods", APPLY_ANY_PERIOD},
};
// The two stored variants of a mode show under the same keyword. "disableSpecialMode" is missing
// on purpose of the lookups: both directions treat a mode that is not found here as that one.
static constexpr named<uint32_t> SPECIAL_MODES[] = {
    {"boost", BOOST_FOR},
    {"boost", BOOST_UNTIL},
    {"windowOpenMode", WINDOW_OPEN_FOR},
    {"windowOpenMode", WINDOW_OPEN_UNTIL},
};
static constexpr named<uint8_t> NAMED_SET_POINTS[] = {
    {"on", TEMPERATURE_ON},
    {"off", TEMPERATURE_OFF},
    {"comfort", TEMPERATURE_COMFORT},
    {"reduced", TEMPERATURE_REDUCED},
};

// Returns 0 for an unknown keyword, with the error already recorded, so a caller has to treat 0 as
// a failure.
uint32_t thermostat_mode_actions(lua_State *L, const char *mode)
{
    const auto actions = value_of_prefix(MODES, mode);
    if (!actions)
        luarest_appendError(L, REST_ERR_INVALID_VALUE, "template.thermostatInterface.mode", "'%s' is not a valid mode",
                            mode);
    return actions.value_or(0);
}

static void set_set_point(lua_State *L, const temperatures_payload &stored)
{
    // A plain temperature is tested first; the shift counts only while the set point itself is
    // unset. Anything else is looked up among the named set points.
    if (is_celsius(stored.set_point)) {
        set_text(L, "mode", "temperature");
        set_number(L, "celsius", celsius_of(stored.set_point));
    } else if (stored.set_point == TEMPERATURE_UNSET && stored.shift != HALF_DEGREES_UNSET) {
        set_text(L, "mode", "relative");
        set_number(L, "relativeCelsius", celsius_of(stored.shift));
    } else {
        set_text(L, "mode", text_of(NAMED_SET_POINTS, stored.set_point));
    }
}

void get_configuration_template_thermostatInterface(lua_State *L, const template_record *record)
{
    // The order sets the precedence: with several action bits in the record, the temperature wins
    // over the special mode, and that over the periods.
    if (record->applies(APPLY_THERMOSTAT_TEMPERATURE)) {
        // Without a payload the object is left out, but the mode below is still written.
        if (const temperatures_payload *stored = okue_specificTemplate_getPayload_hkr_temp(record))
            set_table(L, "setPointTemperature", [&] { set_set_point(L, *stored); });
        set_text(L, "mode", "setPointTemperature");
    } else if (record->applies(APPLY_THERMOSTAT_TIMER_CONTROL)) {
        const special_mode_payload *stored = okue_specificTemplate_get_timer_control(record);
        // The nullptr default makes an unlisted mode recognisable, so a time is shown only for
        // boost and window open.
        if (stored && text_of(SPECIAL_MODES, stored->mode, nullptr))
            set_integer(L, "specialModeTime", stored->time);
        set_text(L, "mode", stored ? text_of(SPECIAL_MODES, stored->mode, "disableSpecialMode") : "unknown");
    } else {
        const periods_payload *dates = okue_specificTemplate_getPayload_hkr_temp_dates(record);
        if (dates && record->applies(APPLY_ANY_PERIOD))
            run_builder(L, HERE_AS("get_configuration_template_summerAndHoliday"), [&] {
                get_configuration_summerPeriod(L, dates->entries);
                get_configuration_holidayPeriods(L, dates->entries);
            });
        // Masking removes unrelated action bits, which would otherwise keep the value from
        // matching an entry in MODES.
        set_text(L, "mode", text_of(MODES, record->apply_mask & APPLY_ANY_PERIOD));
    }
}

static rest_result read_celsius(lua_State *L, const char *key, const char *field, float lowest, float highest,
                                int8_t *half_degrees)
{
    float celsius;
    REST_TRY(luarest_get_float_from_table(L, REQUIRED, -1, &celsius, key));
    // Written as a negated range because comparisons with NaN are false: NaN is refused here,
    // while a test for "below or above" would let it through. Both bounds are allowed.
    if (!(celsius >= lowest && celsius <= highest))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, field, "%s out of range (%d .. %d)", key, int(lowest),
                                   int(highest));
    *half_degrees = calc_temp_int8_from_float(celsius);
    return REST_OK;
}

static rest_result read_set_point(lua_State *L, temperatures_payload *payload)
{
    char keyword[12];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, keyword, "mode"));
    // Only the shift is set here; the set point keeps the value that the caller's payload started
    // with.
    if (std::string_view(keyword).starts_with("relative"))
        return read_celsius(L, "relativeCelsius", "thermostatInterface->relativeCelsius", -MAX_SHIFT, MAX_SHIFT,
                            &payload->shift);
    if (std::string_view(keyword).starts_with("temperature")) {
        // read_celsius writes through an int8_t pointer, so the value goes into a local first and
        // is then assigned to the set point.
        int8_t half_degrees = 0;
        REST_TRY(read_celsius(L, "celsius", "thermostatInterface->celsius", celsius_of(TEMPERATURE_LOWEST),
                              celsius_of(TEMPERATURE_HIGHEST), &half_degrees));
        payload->set_point = half_degrees;
        return REST_OK;
    }
    const auto set_point = value_of_prefix(NAMED_SET_POINTS, keyword);
    if (!set_point)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "setPointTemperature->mode",
                                   "'%s' is not a valid setPointTemperature.mode", keyword);
    payload->set_point = *set_point;
    return REST_OK;
}

static rest_result put_configuration_template_thermostatInterface_setPointTemperature(lua_State *L,
                                                                                      const action_writer &writer)
{
    // Starts fresh instead of from the stored payload, so an earlier shift does not survive a
    // change to a fixed or named set point.
    temperatures_payload payload{.shift = HALF_DEGREES_UNSET};
    const rest_result read = with_table(L, -1, "setPointTemperature", [&] { return read_set_point(L, &payload); });
    // The object must be there in this mode, so its absence is turned into an error of its own
    // before other results are passed on.
    if (read == REST_ABSENT)
        return luarest_appendError(L, REST_ERR_MISSING, "thermostatInterface->setPointTemperature",
                                   "please provide a 'setPointTemperature' object");
    REST_TRY(read);

    const temperatures_payload *stored = okue_specificTemplate_getPayload_hkr_temp(writer.record);
    // An equal payload is not sent again, but the caller still records the action as written.
    if (stored && stored->set_point == payload.set_point && stored->shift == payload.shift)
        return REST_OK;
    return send_action(L, writer, CMD_THERMOSTAT_TEMPERATURES, payload, "setPointTemperature",
                       "send template '%s' thermostat payload failed");
}

static rest_result put_configuration_template_thermostatInterface_specialMode(lua_State *L, const action_writer &writer,
                                                                              uint32_t mode)
{
    uint32_t duration = 0;
    // Switching the special mode off needs no specialModeTime; its duration stays 0.
    if (mode != SPECIAL_MODE_NONE) {
        REST_TRY(luarest_get_uint32_t_from_table(L, REQUIRED, -1, &duration, "specialModeTime"));
        if (duration < 1 || duration > MAX_SPECIAL_MODE_TIME)
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "template->thermostatInterface->specialModeTime",
                                       "specialModeTime out of range (1 .. 14400)");
    }

    const special_mode_payload *stored = okue_specificTemplate_get_timer_control(writer.record);
    if (stored && stored->mode == mode && stored->time == duration)
        return REST_OK;
    return send_action(L, writer, CMD_THERMOSTAT_SPECIAL_MODE, special_mode_payload{.mode = mode, .time = duration},
                       "template->thermostatInterface->specialMode", "send template '%s' specialMode payload failed");
}

static rest_result put_configuration_template_thermostatInterface_periods(lua_State *L, const action_writer &writer,
                                                                          uint32_t actions)
{
    // Begins with the stored entries, so a request for only the summer period hands on the
    // existing holidays, and the other way round. Without a stored payload each slot is filled by
    // unset_period.
    const periods_payload *stored = okue_specificTemplate_getPayload_hkr_temp_dates(writer.record);
    period_block periods;
    for (size_t i = 0; i < periods.size(); i++)
        periods[i] = stored ? stored->entries[i] : unset_period(i);
    // The two masked values say which kind to take from the request: for "summerPeriod" the first
    // is nonzero and the second 0.
    return put_configuration_summer_and_holidayPeriods(L, writer.record->id, periods, actions & APPLY_THERMOSTAT_SUMMER,
                                                       actions & APPLY_THERMOSTAT_HOLIDAYS);
}

rest_result put_configuration_template_thermostatInterface(lua_State *L, action_writer &writer, apply_action)
{
    // Exactly fits the longest keyword, "summerAndHolidayPeriods", with 23 characters and the
    // terminator.
    char mode[24];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, mode, "mode"));
    const uint32_t actions = thermostat_mode_actions(L, mode);
    // The error was already recorded by thermostat_mode_actions, so only the code is returned.
    if (actions == 0)
        return REST_ERR_INVALID_VALUE;

    // Each keyword leads to one branch. In the timer branch "disableSpecialMode" has no entry in
    // SPECIAL_MODES and so becomes SPECIAL_MODE_NONE.
    if (actions == APPLY_THERMOSTAT_TEMPERATURE)
        REST_TRY(put_configuration_template_thermostatInterface_setPointTemperature(L, writer));
    else if (actions == APPLY_THERMOSTAT_TIMER_CONTROL)
        REST_TRY(put_configuration_template_thermostatInterface_specialMode(
            L, writer, value_of_prefix(SPECIAL_MODES, mode).value_or(SPECIAL_MODE_NONE)));
    else
        REST_TRY(put_configuration_template_thermostatInterface_periods(L, writer, actions));
    writer.written |= actions;
    return REST_OK;
}
