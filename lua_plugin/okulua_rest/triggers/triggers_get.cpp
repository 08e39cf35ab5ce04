// A trigger as the REST interface shows it.
#include "okulua_rest/common/interfaces/interface_thermostat_common.h"
#include "okulua_rest/common/router_settings.h"
#include "okulua_rest/triggers/triggers.h"
#include "protocol/boxenv.h"

static constexpr named<int> PRESET_NAME_TEXT_IDS[] = {
    {"PAT_COMING_HOME_TRIGGER", 5593}, {"PAT_LEAVING_HOME_TRIGGER", 5594},    {"PAT_LEAVING_OFFICE_TRIGGER", 5595},
    {"PAT_WINDOW_TRIGGER", 5596},      {"PAT_CALL_INDICATION_TRIGGER", 5597},
};

void get_base_trigger(lua_State *L, const trigger_record *trigger)
{
    const auto text_id =
        zel_home_is_preset_trigger(trigger) ? value_of(PRESET_NAME_TEXT_IDS, trigger->name) : std::nullopt;
    const char *localised = text_id ? call_adopt(Localize_WithTypes(*text_id, "")) : nullptr;
    set_text(L, "UID", trigger->ident);
    set_text(L, "ain", trigger->ident);
    set_text(L, "name", localised ? localised : trigger->name.view());
    set_bool(L, "enabled", trigger->enabled);
    call_release(localised);
}

static void get_trigger_threshold(lua_State *L, const trigger_type_row &row, const trigger_event &event)
{
    const uint32_t value = event.threshold.threshold;
    set_text(L, "sourceUnitUid", event.threshold.source_device_identifier);
    if (REST_trigger_event_source_is_button(event))
        return;
    set_text(L, "logic", text_of(COMPARISONS, event.threshold.change_direction_bitmask & CHANGE_ANY));
    if (!row.value_key)
        return;

    switch (row.form) {
    case AS_INTEGER:
        return set_integer(L, row.value_key, int32_t(value));
    case AS_TENTHS:
        return set_number(L, row.value_key, float(int32_t(value) / 10.0));
    case AS_SET_POINT:
        return get_base_temperature(L, row.value_key, uint8_t(value));
    case AS_FLAG:
        return set_bool(L, row.value_key, value != 0);
    case AS_GEOFENCE_STATE:
        return set_text(L, row.value_key, value != GEOFENCE_LEFT ? "entered" : "left");
    }
}

static const char *get_trigger_windowState(uint16_t mask, uint32_t threshold)
{
    if (!(mask & CHANGE_EQUAL)) {
        rest_log_warning(HERE, "wrong change direction mask for magicdev trigger in rest");
        return "unknown";
    }
    if (threshold == SOME_WINDOWS_OPEN && (mask & (CHANGE_LESS | CHANGE_GREATER)))
        return mask & CHANGE_LESS ? "someClosed" : "someOpen";
    return threshold == NO_WINDOW_OPEN ? "allClosed" : threshold == ALL_WINDOWS_OPEN ? "allOpen" : "unknown";
}

static void get_trigger_time(lua_State *L, const time_event &event, const char *minutes_key)
{
    set_list(L, "daysOfWeek", [&] {
        for (const auto &day : WEEKDAYS)
            if (event.weekday & day.value)
                append_text(L, day.text);
    });
    set_integer(L, minutes_key, event.offset_time);
}

static void append_local_numbers(lua_State *L, std::string_view numbers)
{
    size_t start = numbers.find_first_not_of(", ");
    for (size_t n = 0; n < MAX_LOCAL_NUMBERS && start != numbers.npos; n++) {
        const size_t end = std::min(numbers.find_first_of(", ", start), numbers.size());
        append_text(L, {numbers.data() + start, end - start});
        start = numbers.find_first_not_of(", ", end);
    }
}

static void get_trigger_telephony(lua_State *L, const trigger_event &event)
{
    const std::string_view local = event.telephony.local_number_filter;
    if (event.type == EVENT_CALL_ON_TAM) {
        set_text(L, "telephoneAnsweringMachineUid",
                 local.size() == 1 ? text_of(ANSWERING_MACHINES, local[0] - '0') : "unknown");
    } else if (event.type != EVENT_ALL_CALLS_ENDED) {
        const auto &remote = event.telephony.remote_number_filter;
        const bool suppressed = zel_home_trigger_is_number_in_list(SUPPRESSED_NUMBER, remote.terminated());
        set_list(L, "localNumberFilters", [&] { append_local_numbers(L, local); });
        set_bool(L, "suppressedRemoteNumberFilterEnabled", suppressed);
        if (!suppressed)
            set_text(L, "remoteNumberFilter", remote);
    }
}

static void get_trigger_event(lua_State *L, const trigger_event &event)
{
    const trigger_type_row &row = trigger_type_of(event);
    set_text(L, "type", row.name);
    set_bool(L, "isTypeStateDependent", zel_home_is_trigger_type_state_dependent(event.type));

    switch (row.of_class) {
    case THRESHOLD_CLASS:
        return set_checked_table(L, HERE_AS("get_trigger_threshold"), "threshold",
                                 [&] { get_trigger_threshold(L, row, event); });
    case WINDOW_STATE_CLASS:
        return set_text(L, "windowState",
                        get_trigger_windowState(event.threshold.change_direction_bitmask, event.threshold.threshold));
    case TIME_CLASS:
        if (event.time.trigger_time_type == TIME_DAILY)
            set_checked_table(L, HERE_AS("get_trigger_daily"), "daily",
                              [&] { get_trigger_time(L, event.time, "time"); });
        else if (event.time.trigger_time_type <= TIME_SUNSET)
            set_checked_table(L, HERE_AS("get_trigger_astronomic"), "astronomic",
                              [&] { get_trigger_time(L, event.time, "offsetTime"); });
        return;
    case TELEPHONY_CLASS:
        return set_checked_table(L, HERE_AS("get_trigger_telephony"), "telephony",
                                 [&] { get_trigger_telephony(L, event); });
    case NOTIFY_CLASS:
        return set_bool(L, "notifyEnabled", event.threshold.threshold != 0);
    }
}

static void get_trigger_triggers(lua_State *L, const trigger_record *trigger)
{
    for (const trigger_event &event : trigger->used_events())
        REST_BUILD(L, append_table(L, [&] { get_trigger_event(L, event); }));
}

void get_configuration_trigger(lua_State *L, const trigger_record *trigger)
{
    set_bool(L, "isLocalTrigger", trigger->is_local);
    set_text(L, "targetTemplateUid", trigger->target_template);
    set_integer(L, "cooldownTime", trigger->cooldown);
    set_integer(L, "hysteresisTime", trigger->hysteresis);
    if (const char *logic = text_of(LOGIC_OPERATORS, trigger->logic_operator, nullptr))
        set_text(L, "logicOperator", logic);
    REST_BUILD(L, set_list(L, "triggers", [&] { get_trigger_triggers(L, trigger); }));
    set_checked_table(L, HERE, "availableConfiguration", [&] { get_configuration_triggerCapabilities(L); });
}
