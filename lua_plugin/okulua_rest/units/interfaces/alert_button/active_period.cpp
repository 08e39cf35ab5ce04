// When an alert or a button may act: always, in a fixed period, or around sunrise and sunset.
#include "core/dates.h"
#include "okulua_rest/common/base_globals.h"
#include "okulua_rest/common/timer/sun_events.h"
#include "okulua_rest/units/interfaces/alert_button/alert_button.h"
#include "okulua_rest/units/interfaces/fixed_period.h"

constexpr short_date NO_DATE{DATE_NONE, DATE_NONE, DATE_NONE};

static constexpr named<uint32_t> PERIOD_MODES[] = {
    {"permanent", ACTIVE_ALWAYS}, {"fixed", ACTIVE_FIXED}, {"astronomic", ACTIVE_ASTRONOMIC}};

// One sun event as it is stored.
struct alert_astro_timer {
    uint32_t on_relation;
    int16_t on_value;
    uint32_t off_relation;
    int16_t off_value;
};

// The stored pairs of relative-to codes that make an enabled event, and its modes. A duration is stored as its end.
struct stored_pair {
    sun_relation on_code, off_code;
    sun_mode on, off;
};

static constexpr stored_pair STORED_PAIRS[] = {
    {RELATIVE_TO_MIDNIGHT, RELATIVE_TO_MIDNIGHT, SUN_MODE_FIXED, SUN_MODE_FIXED},
    {RELATIVE_TO_MIDNIGHT, RELATIVE_TO_SUN, SUN_MODE_FIXED, SUN_MODE_OFFSET},
    {RELATIVE_TO_MIDNIGHT, RELATIVE_TO_NEXT_EVENT, SUN_MODE_FIXED, SUN_MODE_NEXT_EVENT},
    {RELATIVE_TO_SUN, RELATIVE_TO_MIDNIGHT, SUN_MODE_OFFSET, SUN_MODE_FIXED},
    {RELATIVE_TO_SUN, RELATIVE_TO_SUN, SUN_MODE_OFFSET, SUN_MODE_DURATION},
    {RELATIVE_TO_SUN, RELATIVE_TO_NEXT_EVENT, SUN_MODE_OFFSET, SUN_MODE_NEXT_EVENT},
};

// The way back, one side at a time.
struct side_code {
    sun_mode mode;
    sun_relation code;
};

static constexpr side_code TURN_ON_CODES[] = {{SUN_MODE_OFFSET, RELATIVE_TO_SUN},
                                              {SUN_MODE_FIXED, RELATIVE_TO_MIDNIGHT}};
static constexpr side_code TURN_OFF_CODES[] = {{SUN_MODE_FIXED, RELATIVE_TO_MIDNIGHT},
                                               {SUN_MODE_OFFSET, RELATIVE_TO_SUN},
                                               {SUN_MODE_DURATION, RELATIVE_TO_SUN},
                                               {SUN_MODE_NEXT_EVENT, RELATIVE_TO_NEXT_EVENT}};

static const side_code *code_of(std::span<const side_code> codes, sun_mode mode)
{
    for (const side_code &row : codes)
        if (row.mode == mode)
            return &row;
    return nullptr;
}

static sunEvent set_single_sunEvent_from_alert_astroTimer(const alert_astro_timer &stored)
{
    sunEvent event{.enabled = false};
    if (stored.on_relation == RELATIVE_TO_NEXT_EVENT) {
        rest_log_warning(HERE, "sunrise turnOn.mode is set to nextSunEvent, this is not allowed");
        event.turnOn.mode = SUN_MODE_NEXT_EVENT; // a refused new mode then asks for no time
        return event;
    }
    // A known turn-on code without a turn-off code that fits it keeps its turnOn, disabled.
    for (const stored_pair &pair : STORED_PAIRS) {
        if (pair.on_code != stored.on_relation)
            continue;
        event.turnOn = {pair.on, stored.on_value};
        if (pair.off_code != stored.off_relation)
            continue;
        event.enabled = true;
        event.turnOff = {pair.off, pair.off == SUN_MODE_NEXT_EVENT ? 0 : stored.off_value};
        calc_astronomic_sunEvent_duration(&event);
        break;
    }
    return event;
}

// Nothing when a mode cannot be stored.
static std::optional<alert_astro_timer> set_astro_payload_astroTimer_from_sunEvent(const sunEvent &event)
{
    if (!event.enabled)
        return alert_astro_timer{};
    const side_code *on = code_of(TURN_ON_CODES, event.turnOn.mode);
    if (!on) {
        rest_log_warning(HERE, "disabling sunEvent because of invalid turnOn Mode");
        return std::nullopt;
    }
    const side_code *off = code_of(TURN_OFF_CODES, event.turnOff.mode);
    if (!off) {
        rest_log_warning(HERE, "disabling sunEvent because of invalid turnOff Mode");
        return std::nullopt;
    }
    int32_t off_value = event.turnOff.time;
    if (off->mode == SUN_MODE_DURATION)
        off_value += event.turnOn.time;
    else if (off->mode == SUN_MODE_NEXT_EVENT)
        off_value = 0;
    return alert_astro_timer{on->code, int16_t(event.turnOn.time), off->code, int16_t(off_value)};
}

static sun_events sun_events_of(const switch_action_sun_times &sun)
{
    return {set_single_sunEvent_from_alert_astroTimer(
                {sun.sunupbeginrelativeto, sun.sunupbeginvalue, sun.sunupendrelativeto, sun.sunupendvalue}),
            set_single_sunEvent_from_alert_astroTimer(
                {sun.sundownbeginrelativeto, sun.sundownbeginvalue, sun.sundownendrelativeto, sun.sundownendvalue})};
}

// Unix times; nothing when a date is missing or the end cannot be shown.
struct date_span {
    int64_t start, end;
};

static std::optional<date_span> span_between(short_date start, short_date end)
{
    const date_span span{calc_unix_timestamp_from_date(start), calc_unix_timestamp_from_date(end)};
    if (span.start <= 0 || span.end <= 0 || span.end > LATEST_DATE)
        return std::nullopt;
    return span;
}

static void set_fixedActivePeriod(lua_State *L, const switch_action_config &config)
{
    const auto shown = [](uint16_t minute) { return minute == MINUTES_PER_DAY ? 0 : minute; };
    set_table(L, "fixedActivePeriod", [&] {
        if (const auto dates = span_between(start_date_of(config), end_date_of(config))) {
            set_integer(L, "startDate", dates->start);
            set_integer(L, "endDate", dates->end);
        }
        set_integer(L, "startTimePerDay", shown(config.settings.startminuteday));
        set_integer(L, "endTimePerDay", shown(config.settings.endminuteday));
    });
}

static void get_configuration_activePeriod_astronomicActivePeriod(lua_State *L, const switch_action_config &config)
{
    lua_newtable(L);
    set_location_and_sun_events(L, HERE, sun_events_of(config.sun));
    lua_setfield(L, -2, "astronomicActivePeriod");
}

void get_configuration_activePeriod(lua_State *L, const switch_action_config &config)
{
    const uint32_t mode = config.settings.switchMode;
    if (mode == ACTIVE_NEVER)
        return;
    lua_newtable(L);
    set_text(L, "mode", text_of(PERIOD_MODES, mode));
    if (mode == ACTIVE_FIXED)
        REST_BUILD(L, set_fixedActivePeriod(L, config));
    if (mode == ACTIVE_ASTRONOMIC)
        REST_BUILD(L, get_configuration_activePeriod_astronomicActivePeriod(L, config));
    lua_setfield(L, -2, "activePeriod");
}

static bool has_usable_fixed_period(const switch_action_payload &payload)
{
    if (payload.settings.startminuteday >= MINUTES_PER_DAY || payload.settings.endminuteday >= MINUTES_PER_DAY)
        return false;
    const auto unset = [](short_date date) { return (date.year & date.month & date.day) == DATE_NONE; };
    const auto plausible = [](short_date date) { return date.day <= 31 && date.month <= 12; };
    const short_date start = start_date_of(payload), end = end_date_of(payload);
    if (unset(start) && unset(end))
        return true;
    const auto dates = span_between(start, end);
    return plausible(start) && plausible(end) && dates && dates->start < dates->end;
}

static bool has_usable_sun_period(const sun_events &events)
{
    return (events.sunrise.enabled || events.sunset.enabled) && is_sunEvent_valid(events.sunrise) &&
           is_sunEvent_valid(events.sunset);
}

// The object replaces the whole period: a pair that it leaves out no longer restricts.
static rest_result read_fixedActivePeriod(lua_State *L, switch_action_payload *payload)
{
    uint32_t start = 0, end = 0;
    short_date start_date = NO_DATE, end_date = NO_DATE;
    const rest_result dates = read_period_dates(L, PERIOD_OF_ACTION, &start, &end);
    REST_TRY(dates);
    if (dates == REST_OK) {
        calc_date_from_unix_timestamp(L, start, &start_date);
        calc_date_from_unix_timestamp(L, end, &end_date);
        if (start >= end)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "startDate",
                                       "startDate is not allowed to be bigger than endDate");
    }
    payload->set_dates(start_date, end_date);

    const rest_result times = read_period_times(L, PERIOD_OF_ACTION, &start, &end);
    REST_TRY(times);
    payload->settings.startminuteday = times == REST_OK ? start : 0;
    payload->settings.endminuteday = times == REST_OK ? end : 0;
    return REST_OK;
}

static rest_result read_astronomicActivePeriod(lua_State *L, sun_events events, switch_action_sun_times *sun)
{
    const rest_result location = with_table(L, -1, "location", [&] { return put_configuration_location(L); });
    REST_TRY(read_sun_events(L, "astronomic", &events));
    REST_TRY(location);

    const auto up = set_astro_payload_astroTimer_from_sunEvent(events.sunrise);
    const auto down = set_astro_payload_astroTimer_from_sunEvent(events.sunset);
    if (!up || !down)
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "astronomicActivePeriod",
                                   "payload for astronomicActivePeriod could not be set correctly");
    *sun = {up->on_relation, up->off_relation, down->on_relation, down->off_relation,
            up->on_value,    up->off_value,    down->on_value,    down->off_value};
    return REST_OK;
}

static rest_result report_needs_object(lua_State *L, uint32_t mode, const char *key)
{
    return luarest_appendError(L, REST_ERR_MISSING, key,
                               "if choosing '%s' as activePeriod.mode, the %s-object needs a valid configuration",
                               text_of(PERIOD_MODES, mode), key);
}

static rest_result read_activePeriod(lua_State *L, switch_action_payload *payload)
{
    if (char name[12]; luarest_get_string_from_table(L, OPTIONAL, -1, name, "mode") == REST_OK) {
        const auto chosen = value_of(PERIOD_MODES, name);
        if (!chosen)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "activePeriod.mode",
                                       "'%s' is not a valid activePeriod.mode", name);
        payload->settings.switchMode = *chosen;
    }
    const uint32_t mode = payload->settings.switchMode;

    const rest_result fixed =
        with_table(L, -1, "fixedActivePeriod", [&] { return read_fixedActivePeriod(L, payload); });
    REST_TRY(fixed);
    if (fixed == REST_ABSENT && mode == ACTIVE_FIXED && !has_usable_fixed_period(*payload))
        return report_needs_object(L, mode, "fixedActivePeriod");

    const sun_events stored = sun_events_of(payload->sun);
    const rest_result astronomic = with_table(L, -1, "astronomicActivePeriod",
                                              [&] { return read_astronomicActivePeriod(L, stored, &payload->sun); });
    if (astronomic == REST_ABSENT && mode == ACTIVE_ASTRONOMIC && !has_usable_sun_period(stored))
        return report_needs_object(L, mode, "astronomicActivePeriod");
    return astronomic;
}

rest_result put_configuration_activePeriod(lua_State *L, switch_action_payload *payload)
{
    return with_table(L, -1, "activePeriod", [&] { return read_activePeriod(L, payload); });
}
