// Stored timers as Lua tables.
#include "core/control_list.h"
#include "core/dates.h"
#include "okulua/time_conversion.h"
#include "okulua/timers.h"

const char *const time_table_names[] = {
    "daily",        "weekly",        "zufall",   "rythmisch",         "single",
    "sun_calendar", "moon_calendar", "calendar", "temperatureweekly",
};

int oku_list_get_timer_typ(const char *name)
{
    if (!name)
        return TIMER_KIND_UNKNOWN;
    for (size_t kind = 0; kind < TIMER_MODE_SLOTS; kind++)
        if (strcmp(name, time_table_names[kind]) == 0)
            return kind;
    return strcmp(name, "countdown") == 0 ? TIMER_KIND_COUNTDOWN : TIMER_KIND_UNKNOWN;
}

const groupdevice_record *group_device_of(uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    return device && device->group_hash != 0 ? okue_list_get_groupdevice_by_grouphash(device->group_hash) : nullptr;
}

const simpleonoff_record *group_switch_of(uint32_t id)
{
    const groupdevice_record *group = group_device_of(id);
    return group ? okue_list_get_simpleonoff_by_id(group->id) : nullptr;
}

static uint8_t temperature_control_flag(uint32_t id)
{
    const control_item *item = control_item_of(id, CONTROL_GROUP_TEMPERATURE);
    return item ? item->group.enabled : 0;
}

const timer_mode_table *okulua_get_switchable_by_id(uint32_t id)
{
    const simpleonoff_record *group = group_switch_of(id);
    return group && temperature_control_flag(group->id) == 1 ? &group->timers : timer_slots_of(id);
}

int okulua_get_next_zel_time_entry(const be<uint16_t> *head, const time_entry_record **cursor)
{
    const bool starts = !*cursor;
    const time_entry_record *entry = time_entry_at(starts ? *head : (*cursor)->next);
    if (*head == 0 || !entry)
        return 0;
    *cursor = entry;
    return starts || entry->index != *head;
}

// Midnight shows as 0 where something begins, and as 1440 where it ends.
static uint32_t shown_time(timer_entry entry, uint32_t kind)
{
    if (entry.start() != START_DAY || (kind != TIMER_DAILY && kind != TIMER_RANDOM))
        return entry.time();
    const uint32_t begins = kind == TIMER_DAILY ? TIMER_ACTION_ON : uint32_t(RANDOM_START_TIME);
    const uint32_t ends = kind == TIMER_DAILY ? TIMER_ACTION_OFF : uint32_t(RANDOM_END_TIME);
    if (entry.action() == begins && entry.time() >= MINUTES_PER_DAY)
        return 0;
    return entry.action() == ends && entry.time() == 0 ? MINUTES_PER_DAY : entry.time();
}

static void push_item(lua_State *L, const timer_item &item)
{
    lua_createtable(L, 0, 4);
    set_integer(L, "time", item.time);
    set_integer(L, "action", item.action);
    set_integer(L, "start", item.start);
    set_integer(L, "loop", item.loop);
}

void lua_push_timer_entry(lua_State *L, timer_entry entry, uint32_t kind)
{
    push_item(
        L, {.action = entry.action(), .time = shown_time(entry, kind), .loop = entry.loop(), .start = entry.start()});
}

void lua_push_timer_entry_list(lua_State *L, const timer_payload &timer)
{
    lua_newtable(L);
    set_integer(L, "enabled", timer.state);
    for (const timer_entry entry : timer.entries()) {
        lua_push_timer_entry(L, entry, timer.mode);
        append_value(L);
        if (entry.loop() == LOOP_END)
            break;
    }
    set_integer(L, "anzahl", lua_objlen(L, -1));
}

static bool lua_push_timer_enabled_list(lua_State *L, timer_slot slot, uint32_t kind)
{
    if (slot.first_entry >= TIME_ENTRY_COUNT || !global_data.time_entries)
        return false;
    luarest_newtable(L, 1);
    set_integer(L, "enabled", slot.enabled);
    const timer_ring ring(slot.first_entry);
    for (const timer_entry &entry : ring.entries()) {
        lua_push_timer_entry(L, entry, kind);
        // A sun ring that ends in "next" shows its end; a read never writes the shared table to mend it.
        if (kind == TIMER_ASTRONOMIC && entry.loop() == LOOP_NEXT && ring.closed() && &entry == &ring.entries().back())
            set_integer(L, "loop", LOOP_END);
        append_value(L);
    }
    return true;
}

// The wall clock, counted as if it showed UTC.
static uint32_t local_minutes_now()
{
    const time_t now = time(nullptr);
    tm local{};
    tzset();
    localtime_r(&now, &local);
    return date_to_zel_time(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

// Whether an active single timer has switched and has nothing more to do.
static bool has_run_out(timer_slot once)
{
    const time_entry_record *first = once.enabled == 1 ? time_entry_at(once.first_entry) : nullptr;
    if (!first || first->item.start() != START_ABSOLUTE)
        return false;
    const uint32_t now = local_minutes_now();
    const time_entry_record *second = time_entry_at(first->next);
    const bool switches_back = second && second->item.start() == START_ABSOLUTE && second->item.time() > now;
    return first->item.time() < now && !switches_back;
}

static void set_timer_lists(lua_State *L, const timer_mode_table &slots, const control_item *countdown)
{
    for (uint32_t kind = 0; kind < TIMER_MODE_SLOTS; kind++)
        if (lua_push_timer_enabled_list(L, kind == TIMER_ONCE && has_run_out(slots[kind]) ? timer_slot{} : slots[kind],
                                        kind))
            lua_setfield(L, -2, time_table_names[kind]);

    set_table(L, "countdown", 1, [&] {
        set_integer(L, "enabled", countdown != nullptr);
        if (!countdown)
            return;
        push_item(
            L, {.action = uint8_t(countdown->rule.action), .time = countdown->rule.seconds, .start = START_DURATION});
        append_value(L);
    });
}

bool is_group_in_use(uint32_t id)
{
    const group_record *group = okue_list_get_group_by_id(id);
    return group && group->in_use;
}

static const char *active_kind_name(uint32_t id, const timer_mode_table &slots)
{
    for (size_t kind = TIMER_MODE_SLOTS; kind-- > 0;) {
        if (!slots[kind].enabled)
            continue;
        const bool by_temperature = kind == TIMER_WEEKLY && is_group_in_use(id) && temperature_control_flag(id);
        return time_table_names[by_temperature ? size_t(TIMER_GROUP_TEMPERATURE) : kind];
    }
    return "";
}

bool lua_push_switch_timer(lua_State *L, uint32_t id, const timer_mode_table &slots, bool compact)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return false;
    const simpleonoff_record *group = group_switch_of(id);
    const uint32_t control_id = group ? group->id.get() : id;
    const control_item *countdown = control_item_of(control_id, CONTROL_COUNTDOWN);
    if (countdown && countdown->rule.seconds == 0)
        countdown = nullptr;

    luarest_newtable(L, compact ? 1 : TIMER_MODE_SLOTS + 4);
    if (!compact) {
        const device_record *device = okue_list_get_device_by_id(id);
        set_integer(L, "ID", id);
        set_text(L, "Calname", device ? calendar_name_of(defaults, device->ain, calendar_match::text) : "");
        set_timer_lists(L, slots, countdown);
    }
    set_text(L, "EnabledTimer", countdown ? "countdown" : active_kind_name(control_id, slots));
    return true;
}

void lua_push_hkr_timer_table(lua_State *L, const hkr_record *thermostat)
{
    luarest_newtable(L, 3);
    set_integer(L, "ID", thermostat->id);
    const bool has_list = lua_push_timer_enabled_list(L, thermostat->weekly, TIMER_WEEKLY);
    if (has_list)
        lua_setfield(L, -2, "weekly");
    set_text(L, "EnabledTimer", has_list && thermostat->weekly.enabled ? "weekly" : "");
}

int pGetSwitchTimer(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const timer_mode_table *slots = client_initialised() ? okulua_get_switchable_by_id(id) : nullptr;
    return slots && lua_push_switch_timer(L, id, *slots, false);
}

int pGetHKRTimer(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!client_initialised())
        return 0;
    const hkr_record *thermostat = okue_list_get_hkr_by_id(id);
    const device_record *device = okue_list_get_device_by_id(id);
    if (!thermostat || !device || !device->present())
        return 0;
    lua_push_hkr_timer_table(L, thermostat);
    return 1;
}
