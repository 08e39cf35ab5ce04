// Reading one item of a request's "triggers" into its event.
#include "okulua_rest/common/interfaces/interface_thermostat_common.h"
#include "okulua_rest/common/router_settings.h"
#include "okulua_rest/triggers/triggers.h"

#include <cstdio>

using keyword_buffer = char[16];

// Runs `read` with the item's object under `key` on top.
template <class Read> static rest_result with_object(lua_State *L, const char *key, const char *field, Read read)
{
    const rest_result result = with_table(L, -1, key, read);
    return result == REST_ABSENT ? luarest_appendError(L, REST_ERR_MISSING, field, "no valid %s object found", key)
                                 : result;
}

// A geofence event's source is a registration, named by its ident or by the zone that it refers to: the
// capabilities offer the zones.
static bool is_geofence_source(const char *uid)
{
    if (okue_list_get_geofence_registration_by_ident(uid))
        return true;
    for (const geofence_registration_record *registration : walk(okue_list_get_next_geofence_registration))
        if (*uid && registration->zone == uid)
            return true;
    return false;
}

static rest_result read_source(lua_State *L, const trigger_type_row &row, threshold_event *event)
{
    char uid[sizeof(uid_text)];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, uid, "sourceUnitUid"));
    event->source_device_identifier = uid;
    if (!row.source && !is_geofence_source(uid))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sourceUnitUid",
                                   "uid '%s' does not belong to a valid geofence registration", uid);
    if (!row.source)
        return REST_OK;

    const device_record *unit = REST_getcheck_unit_by_ain(uid);
    if (!unit)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sourceUnitUid",
                                   "uid '%s' does not belong to a valid unit", uid);
    if (!row.source->accepted(unit))
        return luarest_appendError(L, REST_ERR_CONFLICT, "triggers.sourceUnitUid",
                                   "unit with uid '%s' is not compatible with configured trigger-type '%s'", uid,
                                   row.source->name);
    return REST_OK;
}

static rest_result read_comparison(lua_State *L, threshold_event *event)
{
    keyword_buffer logic;
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, logic, "logic"));
    const auto mask = value_of(COMPARISONS, logic);
    if (!mask)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "threshold.logic", "'%s' is not a valid logic value",
                                   logic);
    event->change_direction_bitmask = *mask;
    return REST_OK;
}

static rest_result read_integer(lua_State *L, const trigger_type_row &row, uint32_t *value)
{
    if (row.maximum == 0)
        return luarest_get_word_from_table(L, REQUIRED, -1, value, row.value_key);
    REST_TRY(luarest_get_uint32_t_from_table(L, REQUIRED, -1, value, row.value_key));
    if (*value <= row.maximum)
        return REST_OK;
    char field[32];
    snprintf(field, sizeof field, "threshold.%s", row.value_key);
    return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, field, "%s out of range (0 .. %u)", field, row.maximum);
}

static rest_result read_tenths(lua_State *L, const char *key, uint32_t *value)
{
    float celsius;
    REST_TRY(luarest_get_float_from_table(L, REQUIRED, -1, &celsius, key));
    const float tenths = celsius * 10;
    if (!(tenths >= float(INT32_MIN) && tenths < -float(INT32_MIN)))
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, key, "out of range");
    *value = int32_t(tenths);
    return REST_OK;
}

static rest_result read_set_point(lua_State *L, uint32_t *value)
{
    constexpr temperature_names NAMES{"threshold.setPointTemperature", "threshold.setPointTemperature.mode",
                                      "setPointTemperature.mode"};
    uint8_t temperature;
    REST_TRY(read_temperature_object(L, NAMES, &temperature));
    *value = temperature;
    return REST_OK;
}

static rest_result read_value(lua_State *L, const trigger_type_row &row, uint32_t *value)
{
    static constexpr named<uint32_t> GEOFENCE_STATES[] = {{"entered", GEOFENCE_ENTERED}, {"left", GEOFENCE_LEFT}};
    if (row.form == AS_INTEGER)
        return read_integer(L, row, value);
    if (row.form == AS_TENTHS)
        return read_tenths(L, row.value_key, value);
    if (row.form == AS_SET_POINT) {
        const rest_result result = with_table(L, -1, row.value_key, [&] { return read_set_point(L, value); });
        return result != REST_ABSENT ? result
                                     : luarest_appendError(L, REST_ERR_MISSING, "triggers.setPointTemperature",
                                                           "setPointTemperature object is missing");
    }
    if (row.form == AS_FLAG) {
        bool flag;
        REST_TRY(luarest_get_bool_from_table(L, REQUIRED, -1, &flag, row.value_key));
        *value = flag;
        return REST_OK;
    }

    keyword_buffer keyword;
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, keyword, row.value_key));
    const auto state = value_of(GEOFENCE_STATES, keyword);
    if (!state)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "threshold.geofenceState",
                                   "'%s' is not a valid value for geofenceState", keyword);
    *value = *state;
    return REST_OK;
}

static rest_result read_threshold(lua_State *L, const trigger_type_row &row, trigger_event *event)
{
    REST_TRY(read_source(L, row, &event->threshold));
    event->threshold.change_direction_bitmask = CHANGE_EQUAL;
    if (row.form != AS_FLAG && row.form != AS_GEOFENCE_STATE)
        REST_TRY(read_comparison(L, &event->threshold));

    uint32_t value = 1; // a button has only the one event
    if (!REST_trigger_event_source_is_button(*event))
        REST_TRY(read_value(L, row, &value));
    event->threshold.threshold = value;
    return REST_OK;
}

static rest_result read_window_state(lua_State *L, threshold_event *event)
{
    struct window_state {
        open_windows threshold;
        uint16_t direction;
    };
    static constexpr named<window_state> STATES[] = {
        {"allClosed", {NO_WINDOW_OPEN}},
        {"someClos", {SOME_WINDOWS_OPEN, CHANGE_LESS}},
        {"someOpen", {SOME_WINDOWS_OPEN, CHANGE_GREATER}},
        {"allOpen", {ALL_WINDOWS_OPEN}},
    };
    keyword_buffer keyword;
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, keyword, "windowState"));
    const auto state = value_of_prefix(STATES, keyword);
    if (!state)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "windowState", "'%s' is not a valid windowState",
                                   keyword);
    *event = {.source_device_identifier = ALL_WINDOWS,
              .change_direction_bitmask = state->direction | CHANGE_EQUAL,
              .threshold = state->threshold};
    return REST_OK;
}

static rest_result REST_trigger_parse_daysOfWeek(lua_State *L, time_event *event)
{
    const size_t count = length_with_holes(L);
    if (count == 0)
        return luarest_appendError(L, REST_ERR_TOO_FEW, "daysOfWeek", "please provide at least on weekday in the list");
    if (count > std::size(WEEKDAYS))
        return luarest_appendError(L, REST_ERR_TOO_MANY, "daysOfWeek",
                                   "please provide no more than 7 weekdays in the list");

    for (size_t n = 1; n <= count; n++) {
        keyword_buffer name;
        REST_TRY(read_list_text(L, "daysOfWeek", n, name, sizeof name));
        const auto day = value_of(WEEKDAYS, name);
        if (!day)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "daysOfWeek",
                                       "'%s' is not a valid value for daysOfWeek", name);
        event->weekday |= *day;
    }
    return REST_OK;
}

static rest_result read_time(lua_State *L, time_kind kind, time_event *event)
{
    static constexpr struct time_form {
        const char *object, *object_field, *key, *field;
        int lowest, highest;
    } DAILY{"daily", "triggers.daily", "time", "daily.time", 0, 1439},
        ASTRONOMIC{"astronomic", "triggers.astronomic", "offsetTime", "astronomic.offsetTime", -720, 720};

    const time_form &form = kind == TIME_DAILY ? DAILY : ASTRONOMIC;
    event->trigger_time_type = kind;
    return with_object(L, form.object, form.object_field, [&] {
        const rest_result days =
            with_table(L, -1, "daysOfWeek", [&] { return REST_trigger_parse_daysOfWeek(L, event); });
        if (days == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_MISSING, "daysOfWeek", "please provide the daysOfWeek list");
        REST_TRY(days);

        int32_t minutes;
        REST_TRY(luarest_get_int32_t_from_table(L, REQUIRED, -1, &minutes, form.key));
        if (minutes < form.lowest || minutes > form.highest)
            return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, form.field, "%s out of range (%d .. %d)", form.field,
                                       form.lowest, form.highest);
        event->offset_time = int16_t(minutes);
        return REST_OK;
    });
}

static rest_result read_local_numbers(lua_State *L, telephony_event *event)
{
    constexpr size_t NUMBER_SIZE = 20;
    const size_t count = length_with_holes(L);
    if (count > MAX_LOCAL_NUMBERS)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "localNumberFilters",
                                   "please provide no more than 3 local numbers in the list");

    char joined[MAX_LOCAL_NUMBERS * NUMBER_SIZE] = "";
    for (size_t n = 1; n <= count; n++) {
        char *end = joined + strlen(joined);
        if (n > 1)
            *end++ = ',';
        REST_TRY(read_list_text(L, "localNumberFilters", n, end, NUMBER_SIZE));
    }
    event->local_number_filter = joined;
    return REST_OK;
}

static rest_result read_answering_machine(lua_State *L, telephony_event *event)
{
    char uid[8];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, uid, "telephoneAnsweringMachineUid"));
    if (!value_of(ANSWERING_MACHINES, uid))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "threshold.telephoneAnsweringMachineUid",
                                   "'%s' is not a valid value for telephoneAnsweringMachineUid", uid);
    event->local_number_filter = uid + strlen("TAM");
    return REST_OK;
}

static rest_result put_post_configuration_trigger_triggers_telephony(lua_State *L, trigger_type type,
                                                                     telephony_event *event)
{
    if (type == EVENT_CALL_ON_TAM)
        return read_answering_machine(L, event);
    if (type == EVENT_NEW_FAX)
        rest_log_warning(HERE, "triggers.telephony payload, but unknown telephony trigger type");
    if (type == EVENT_NEW_FAX || type == EVENT_ALL_CALLS_ENDED)
        return REST_OK;

    REST_TRY(with_table(L, -1, "localNumberFilters", [&] { return read_local_numbers(L, event); }));
    bool suppressed = false;
    char remote[sizeof event->remote_number_filter] = "";
    luarest_get_bool_from_table(L, OPTIONAL, -1, &suppressed, "suppressedRemoteNumberFilterEnabled");
    luarest_get_string_from_table(L, OPTIONAL, -1, remote, "remoteNumberFilter");
    event->remote_number_filter = suppressed ? SUPPRESSED_NUMBER : remote;
    return REST_OK;
}

static rest_result read_notify(lua_State *L, threshold_event *event)
{
    bool enabled;
    REST_TRY(luarest_get_bool_from_table(L, REQUIRED, -1, &enabled, "notifyEnabled"));
    *event = {.change_direction_bitmask = CHANGE_EQUAL, .threshold = enabled};
    return REST_OK;
}

rest_result put_trigger_event(lua_State *L, trigger_event *event)
{
    char name[32];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, "type"));
    const trigger_type_row *row = trigger_type_named(name);
    if (!row)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "triggers.type", "'%s' is not a valid trigger type",
                                   name);

    event->type = row->code;
    switch (row->of_class) {
    case THRESHOLD_CLASS:
        return with_object(L, "threshold", "triggers.threshold", [&] { return read_threshold(L, *row, event); });
    case WINDOW_STATE_CLASS:
        return read_window_state(L, &event->threshold);
    case TIME_CLASS:
        return read_time(L, row->time, &event->time);
    case TELEPHONY_CLASS:
        return with_object(L, "telephony", "triggers.threshold", [&] {
            return put_post_configuration_trigger_triggers_telephony(L, row->code, &event->telephony);
        });
    default:
        return read_notify(L, &event->threshold);
    }
}
