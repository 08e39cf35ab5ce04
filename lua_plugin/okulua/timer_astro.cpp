// Between the items of a sun timer and the description that a web page edits. Nothing is sent.
#include "okulua/timers.h"

// The letters themselves are the interface: they go to the page as one-character texts and come
// back the same way.
enum : char { TIME_UNUSED = 'u', TIME_RELATIVE = 'r', TIME_OF_DAY = 'd' };

// The minutes count from the sun event for TIME_RELATIVE and from midnight for TIME_OF_DAY.
struct edited_time {
    char type = TIME_UNUSED;
    int32_t minutes = 0;
};

// Despite their names, the offset says when to turn on and the duration when to turn off.
struct sun_setting {
    edited_time offset;
    edited_time duration;
};

// By START_SUNRISE and START_SUNSET.
static constexpr struct {
    const char *key;
    const char *error_prefix;
} EVENTS[] = {{"sunrisetime", "sr"}, {"sunsettime", "ss"}};

static sun_setting decode_sun_item(uint32_t time)
{
    // The on field has the opposite sign to the page's offset: a field of 30 is shown as -30.
    // SUN_FIELD_NONE is a marker and must not be negated.
    const int32_t lead = sun_field_minutes(sun_on_field(time));
    const int32_t duration = sun_field_minutes(sun_off_field(time));
    // Two zero fields mean that the event is unused, which is also what append_items writes for an
    // unused one.
    return {.offset = {TIME_RELATIVE, lead == SUN_FIELD_NONE ? lead : -lead},
            .duration = {lead == 0 && duration == 0 ? TIME_UNUSED : TIME_RELATIVE, duration}};
}

static void decode_fixed_item(const timer_item &item, sun_setting *setting)
{
    // A fixed item that is not a plain "on" still gives the time to turn on if the sun item
    // already brought a duration. Otherwise it gives the time to turn off.
    const bool turns_on = item.action == TIMER_ACTION_ON || setting->duration.minutes != 0;
    (turns_on ? setting->offset : setting->duration) = {TIME_OF_DAY, int32_t(item.time)};
    // A sun item of 0 and 0 was just marked unused. An "on" at minute 480 after it makes the
    // duration relative again, so the result is offset "d" 480 and duration "r" 0.
    if (item.action == TIMER_ACTION_ON)
        setting->duration.type = TIME_RELATIVE;
}

int pHelperGetAstroTimer(lua_State *L)
{
    constexpr int LIST = 2;
    luaL_checktype(L, LIST, LUA_TTABLE);
    // Before the client is initialised the script gets no value at all, not an empty description.
    if (!client_initialised())
        return 0;
    const size_t count = timer_item_count(L, LIST, MAX_WEEKLY_ENTRIES);

    sun_setting settings[2];
    uint32_t event = START_SUNRISE;
    // A list with fewer than two items is not decoded, and both events then show as unused. Items
    // past MAX_ASTRONOMIC_ENTRIES are ignored, though the count above allows more.
    for (size_t n = 1; count >= 2 && n <= std::min(count, MAX_ASTRONOMIC_ENTRIES); n++) {
        const timer_item item = read_timer_item(L, LIST, n);
        // The test of the start also guards the index into settings.
        if (item.action == TIMER_ACTION_SUN && item.loop == LOOP_SUN && item.start <= START_SUNSET) {
            event = item.start;
            settings[event] = decode_sun_item(item.time);
        } else if (item.start == START_DAY) {
            // A fixed item belongs to the sun item before it, or to sunrise if none came yet.
            decode_fixed_item(item, &settings[event]);
        }
    }

    lua_newtable(L);
    for (const uint32_t shown : {START_SUNRISE, START_SUNSET})
        set_table(L, EVENTS[shown].key, [&] {
            const sun_setting &setting = settings[shown];
            // A view of a single character, as the type is not a terminated string.
            set_text(L, "duration_timetype", {&setting.duration.type, 1});
            set_integer(L, "duration_minutes", setting.duration.minutes);
            set_text(L, "offset_timetype", {&setting.offset.type, 1});
            set_integer(L, "offset_minutes", setting.offset.minutes);
        });
    return 1;
}

[[noreturn]] static void raise_missing(lua_State *L, uint32_t event, const char *key)
{
    // The prefix tells the two events apart, as in "srduration_minutes nicht gefunden".
    raise_error(L, "%s%s nicht gefunden", EVENTS[event].error_prefix, key);
}

static int32_t required_minutes(lua_State *L, uint32_t event, const char *key)
{
    const auto minutes = rounded_field(L, key);
    if (!minutes)
        raise_missing(L, event, key);
    return *minutes;
}

static char required_type(lua_State *L, uint32_t event, const char *key)
{
    lua_getfield(L, -1, key);
    if (!lua_isstring(L, -1))
        raise_missing(L, event, key);
    // Only the first character counts. An empty text gives a zero character, which matches none of
    // the types.
    const char type = lua_tostring(L, -1)[0];
    lua_pop(L, 1);
    return type;
}

static sun_setting read_setting(lua_State *L, int description, uint32_t event)
{
    sun_setting setting;
    lua_getfield(L, description, EVENTS[event].key);
    // A missing event is no error: the setting stays unused with 0 minutes. A table that is there
    // must have all four keys.
    if (lua_istable(L, -1)) {
        // Durations above SUN_FIELD_NONE are cut to it, while the offset is taken as it is.
        setting.duration.minutes = std::min(required_minutes(L, event, "duration_minutes"), SUN_FIELD_NONE);
        setting.offset.minutes = required_minutes(L, event, "offset_minutes");
        setting.duration.type = required_type(L, event, "duration_timetype");
        setting.offset.type = required_type(L, event, "offset_timetype");
    }
    lua_pop(L, 1);
    return setting;
}

static void append_item(lua_State *L, const timer_item &item)
{
    lua_push_timer_entry(L, item.entry(), TIMER_ASTRONOMIC);
    append_value(L);
}

static void append_items(lua_State *L, uint32_t event, const sun_setting &setting)
{
    // Turns the page's offset back into the on field. The negation is done unsigned, since that of
    // the smallest 32-bit integer would overflow.
    const uint32_t on_field = sun_field(int32_t(-uint32_t(setting.offset.minutes)));
    const uint32_t off_field = sun_field(setting.duration.minutes);
    // A fixed time cannot stand in a sun item, so it takes a second item of its own with 0 in the
    // sun item's field. The sun item comes first, because decoding gives a fixed item to the event
    // before it. A duration type that is none of the three letters adds nothing.
    if (setting.duration.type == TIME_RELATIVE && setting.offset.type == TIME_OF_DAY) {
        append_item(L, sun_item(event, 0, off_field));
        append_item(L, fixed_sun_item(TIMER_ACTION_ON, setting.offset.minutes));
    } else if (setting.duration.type == TIME_RELATIVE) {
        append_item(L, sun_item(event, on_field, off_field));
    } else if (setting.duration.type == TIME_OF_DAY) {
        append_item(L, sun_item(event, on_field, 0));
        append_item(L, fixed_sun_item(TIMER_ACTION_OFF, setting.duration.minutes));
    } else if (setting.duration.type == TIME_UNUSED) {
        append_item(L, sun_item(event, 0, 0));
    }
}

int pHelperSetAstroTimer(lua_State *L)
{
    // The description may be the first or the second argument.
    const int description = lua_istable(L, 1) ? 1 : 2;
    luaL_checktype(L, description, LUA_TTABLE);

    lua_newtable(L);
    set_integer(L, "enabled", 1);
    for (const uint32_t event : {START_SUNRISE, START_SUNSET})
        append_items(L, event, read_setting(L, description, event));
    return 1;
}
