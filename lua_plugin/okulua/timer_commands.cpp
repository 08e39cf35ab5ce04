// Setting and disabling the timers of switches, blinds and thermostats.
#include "okulua/timers.h"

using timer_message = command_message<timer_payload>;

// Expects a table on top and leaves the stack as it was. The result is empty when the field is no
// number or does not convert, and a text that reads as a number counts as one.
std::optional<int32_t> rounded_field(lua_State *L, const char *key)
{
    lua_getfield(L, -1, key);
    const auto word = lua_isnumber(L, -1) ? number_to_rounded_word(L, -1) : std::nullopt;
    lua_pop(L, 1);
    return word;
}

size_t timer_item_count(lua_State *L, int index, size_t limit)
{
    // The length covers the numbered entries, so named keys such as "enabled" or "Calname" do not
    // count.
    const size_t count = lua_objlen(L, index);
    if (count > limit)
        raise_error(L, "mehr als %zu timeritems übergeben %zu", limit, count);
    return count;
}

static uint32_t required_item_field(lua_State *L, const char *key, int n)
{
    // An entry that is not a table fails like a missing field, and the number in the error is the
    // entry's place in the list.
    const auto value = lua_istable(L, -1) ? rounded_field(L, key) : std::nullopt;
    if (!value)
        raise_error(L, "%s nicht gefunden(%d)", key, n);
    return *value;
}

// The four fields are read in a fixed order, so the first missing one is named. The entry is taken
// off the stack again.
timer_item read_timer_item(lua_State *L, int index, int n)
{
    lua_rawgeti(L, index, n);
    timer_item item;
    item.action = required_item_field(L, "action", n);
    item.start = required_item_field(L, "start", n);
    item.loop = required_item_field(L, "loop", n);
    item.time = required_item_field(L, "time", n);
    lua_pop(L, 1);
    return item;
}

// The "enabled" of the list at `index`.
static int32_t enabled_or(lua_State *L, int index, int32_t fallback)
{
    lua_getfield(L, index, "enabled");
    int32_t enabled = fallback;
    if (lua_isnumber(L, -1)) {
        const auto word = number_to_word(L, -1);
        // A number that does not fit is an error, while a missing or non-numeric field gives the
        // fallback.
        luaL_argcheck(L, word, index, "enabled has no 32-bit integer representation");
        enabled = int32_t(word.value_or(0)); // 2^31 .. 2^32-1 keep their low 32 bits
    }
    lua_pop(L, 1);
    return enabled;
}

static timer_message *new_timer_message(lua_State *L, uint32_t id, command_code code, uint32_t kind, uint16_t state,
                                        size_t room)
{
    // Space is asked for up front, so callers have to know the number of entries before they
    // append.
    timer_message *message = new_message<timer_payload>(L, id, code, timer_payload::length_for(room));
    message->fields.mode = kind;
    message->fields.state = state;
    return message;
}

static int return_nil(lua_State *L)
{
    lua_pushnil(L);
    return 1;
}

// Midnight is stored as 0, except where a daily timer turns off.
static uint32_t stored_time(const timer_item &item, int kind)
{
    // Just a time of day at or past midnight needs a decision. With 1440 minutes, a daily "on" and
    // the bounds of a random window are stored as 0, and a daily "off" as 1440. Other items keep
    // what they have.
    if (item.start != START_DAY || item.time < MINUTES_PER_DAY)
        return item.time;
    // A larger time is cut to the end of the day here, so 1500 is stored as 1440 as well.
    if (kind == TIMER_DAILY && item.action == TIMER_ACTION_OFF)
        return MINUTES_PER_DAY;
    const bool in_window = kind == TIMER_RANDOM && (item.action == RANDOM_START_TIME || item.action == RANDOM_END_TIME);
    return in_window || (kind == TIMER_DAILY && item.action == TIMER_ACTION_ON) ? 0 : item.time;
}

constexpr int SWITCH_LIST = 3; // the argument

static void set_listed_timer(lua_State *L, uint32_t id, int kind, size_t count)
{
    const uint16_t state = enabled_or(L, SWITCH_LIST, TIMER_STATE_UNCHANGED);
    timer_message *message = new_timer_message(L, id, CMD_SWITCH_TIMER, kind, state, count);
    // Declared outside the loop because the last item is examined after it.
    timer_item item{};
    for (size_t n = 1; n <= count; n++) {
        item = read_timer_item(L, SWITCH_LIST, n);
        item.time = stored_time(item, kind);
        message->fields.append(item.entry());
    }
    // LOOP_NEXT in the last entry would point to an entry that does not follow. The test comes
    // before the write, so such a list is not sent.
    if (item.entry().loop() == LOOP_NEXT)
        raise_error(L, "lastloop == loop_next Problem (name: %s, num: %d)", time_table_names[kind], int(item.time));
    write_message(L, message->header);
}

static void set_countdown(lua_State *L, uint32_t id, size_t count)
{
    // A countdown without "enabled" counts as off, while a listed timer without it leaves its
    // state unchanged.
    const bool enabled = enabled_or(L, SWITCH_LIST, 0) != 0;
    timer_item item{};
    for (size_t n = 1; n <= count; n++) {
        item = read_timer_item(L, SWITCH_LIST, n);
        // The start is checked even for a disabled countdown, so a list of another kind is refused
        // either way.
        if (item.start != START_DURATION)
            raise_error(L, "num != start_relativ");
    }
    // Enabled, it must be exactly one entry. Disabled, the list may have another length and goes
    // out as action 0 and time 0.
    if (enabled && (count != 1 || item.loop == LOOP_NEXT))
        raise_error(L, "timecount oder lastloop == loop_next Problem (name: %s, num: %d)", "countdown", int(item.time));
    SendSwitchCountdownRule(L, id, enabled ? item.action : 0, enabled ? item.time : 0);
}

static std::optional<calendar_payload> calendar_of_list(lua_State *L, uint32_t id)
{
    std::optional<calendar_payload> calendar;
    lua_getfield(L, SWITCH_LIST, "Calname");
    if (lua_isstring(L, -1))
        calendar = {.id = id, .name = lua_tostring(L, -1)};
    lua_pop(L, 1);
    return calendar;
}

int pSetSwitchTypeTimer(lua_State *L)
{
    require_socket_and_arguments(L, 3);
    uint32_t id = okulua_get_device_id_arg(L, 1);
    const char *name = luaL_checkstring(L, 2);
    const int kind = oku_list_get_timer_typ(name);
    if (kind == TIMER_KIND_UNKNOWN)
        raise_error(L, "timer type ungültig '%s'", name);
    luaL_checktype(L, SWITCH_LIST, LUA_TTABLE);

    // A template has no timer slots of its own and passes without them.
    if (!names_template(id) && !timer_slots_of(id))
        raise_invalid_device(L, id, "SetSwitchTypeTimer");
    // A unit in a group that has timer slots sets the group's timer. From here on the id is the
    // group's.
    if (const groupdevice_record *group = group_device_of(id); group && timer_slots_of(group->id))
        id = group->id;
    const size_t count = timer_item_count(L, SWITCH_LIST, MAX_WEEKLY_ENTRIES);

    // Has to come after the id may have changed, since the calendar carries the id.
    const auto calendar = calendar_of_list(L, id);

    if (kind == TIMER_KIND_COUNTDOWN)
        set_countdown(L, id, count);
    else
        set_listed_timer(L, id, kind, count);
    if (calendar) // a unit without a device record names its calendar without one
        require_sent(L, send_command(okue_list_get_device_by_id(id), CMD_SWITCH_TIMER_RESET, *calendar));
    // Success returns one nil, not an empty result.
    return return_nil(L);
}

// Sends the last active kind back with its entries, disabled. Gives that kind.
static int disable_active_kind(lua_State *L, uint32_t id, const timer_mode_table &slots)
{
    int active = TIMER_KIND_UNKNOWN;
    size_t room = 0;
    // A kind counts as active if it is enabled and has a first entry. A later kind replaces an
    // earlier one, but the room adds up over all of them: with 2 and then 5 entries there is room
    // for 7, and the last 5 are sent.
    for (size_t kind = 0; kind < slots.size(); kind++) {
        if (slots[kind].enabled == 1 && slots[kind].first_entry != 0) {
            active = kind;
            room += timer_ring(slots[kind].first_entry).entries().size();
        }
    }
    if (active == TIMER_KIND_UNKNOWN)
        return active;

    timer_message *message = new_timer_message(L, id, CMD_SWITCH_TIMER, active, TIMER_STATE_OFF, room);
    const timer_ring ring(slots[active].first_entry);
    for (const timer_entry entry : ring.entries())
        message->fields.append(entry);
    write_message(L, message->header);
    return active;
}

int pDisableSwitchTimer(lua_State *L)
{
    constexpr int16_t IDLE_THRESHOLD = 200;
    uint32_t id = okulua_get_device_id_arg(L, 1);
    require_initialised(L, NO_SOCKET);
    // An id without timer slots is refused here, before anything is sent.
    const timer_mode_table *slots = require_record(L, timer_slots_of, id, "DisableSwitchTimer");
    if (const simpleonoff_record *group = group_switch_of(id)) {
        // The id and the slots must move to the group together, or the group would be sent the
        // entries of its member.
        id = group->id;
        slots = &group->timers;
    }
    const device_record *device = okue_list_get_device_by_id(id); // none: the commands go out without one

    // Three things are turned off in turn: the countdown, the calendar through an empty payload,
    // and last the kind that is active in the slots.
    SendSwitchCountdownRule(L, id, TIMER_ACTION_OFF, 0);
    require_sent(L, send_command(device, CMD_SWITCH_TIMER_RESET, calendar_payload{}));
    // If the kind turned off was the group temperature and the group is in use, the group's
    // temperature control gets a command of its own as well.
    if (disable_active_kind(L, id, *slots) == TIMER_GROUP_TEMPERATURE && is_group_in_use(id))
        okulua_send_group_temperature_control(L, id, false, NO_DEVICE, true, IDLE_THRESHOLD, IDLE_THRESHOLD);
    return return_nil(L);
}

int pSetHKRTimer(lua_State *L)
{
    constexpr int LIST = 2;
    require_socket_and_arguments(L, 2);
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    luaL_checktype(L, LIST, LUA_TTABLE);
    require_thermostat_or_template(L, id);

    const size_t count = timer_item_count(L, LIST, MAX_THERMOSTAT_ENTRIES);
    const uint16_t state = enabled_or(L, LIST, TIMER_STATE_UNCHANGED);
    // A thermostat's timer is sent as a weekly one, hence the check of each entry's start below.
    timer_message *message = new_timer_message(L, id, CMD_THERMOSTAT_TIMER, TIMER_WEEKLY, state, count);
    timer_item item{};
    for (size_t n = 1; n <= count; n++) {
        item = read_timer_item(L, LIST, n);
        if (item.start != START_WEEK)
            raise_error(L, "start nicht week(%zu)", n);
        message->fields.append(item.entry());
    }
    // As with switches, the last entry may not refer to a next one, and an error here leaves the
    // message unsent.
    if (item.entry().loop() == LOOP_NEXT)
        raise_error(L, "lastloop == loop_next Problem (num: %d)", int(item.time));
    write_message(L, message->header);
    return return_nil(L);
}

int pSetEmptyHKRTimer(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    require_initialised(L, NO_SOCKET);
    require_thermostat_or_template(L, id);
    // The timer stays on but has no entries, so this empties the schedule and does not switch it
    // off.
    write_message(L, new_timer_message(L, id, CMD_THERMOSTAT_TIMER, TIMER_WEEKLY, TIMER_STATE_ON, 0)->header);
    return return_nil(L);
}
