// The Lua tables of triggers.
#include "okulua/command.h"
#include "okulua/triggers.h"

enum trigger_shape { SINGLE, MULTIPLE };

static void lua_push_trigger_fields(lua_State *L, const trigger_event &event)
{
    const char *key = event_table_key(event.type);
    if (!key)
        return;
    set_table(L, key, [&] {
        if (event.type == EVENT_TIME) {
            set_integer(L, "weekday", event.time.weekday);
            set_integer(L, "trigger_time_type", event.time.trigger_time_type);
            set_integer(L, "offset_time", event.time.offset_time);
        } else if (is_telephony_type(event.type)) {
            set_text(L, "remote_number_filter", event.telephony.remote_number_filter);
            set_text(L, "local_number_filter", event.telephony.local_number_filter);
        } else {
            set_text(L, "source_device_identifier", event.threshold.source_device_identifier);
            set_integer(L, "change_direction_bitmask", event.threshold.change_direction_bitmask);
            set_integer(L, "threshold", event.threshold.threshold);
        }
    });
}

static void set_event(lua_State *L, const trigger_event &event, bool summary)
{
    set_integer(L, "type", event.type);
    if (!summary)
        lua_push_trigger_fields(L, event);
    set_bool(L, "type_is_state_dependent", zel_home_is_trigger_type_state_dependent(event.type));
}

// False, with nothing pushed, for a trigger that this shape does not show.
static bool lua_push_trigger_table(lua_State *L, const trigger_record *trigger, trigger_shape shape, bool summary)
{
    if (!trigger || zel_home_is_preset_trigger(trigger) || (shape == SINGLE && !zel_home_is_single_trigger(trigger)))
        return false;

    lua_newtable(L);
    set_text(L, "identifier", trigger->ident);
    set_text(L, "UID", trigger->ident);
    set_text(L, "name", trigger->name);
    set_integer(L, "active", trigger->enabled);
    set_bool(L, "is_local_trigger", trigger->is_local);
    set_text(L, "target_template_identifier", trigger->target_template);
    set_integer(L, "cooldown", trigger->cooldown);
    set_integer(L, "hysteresis", trigger->hysteresis);
    if (shape == SINGLE) {
        set_event(L, trigger->events[0], summary);
        return true;
    }
    set_table(L, "triggers", [&] {
        for (const trigger_event &event : trigger->used_events())
            append_table(L, [&] { set_event(L, event, summary); });
    });
    set_integer(L, "logic_operator", trigger->logic_operator);
    return true;
}

static int get_trigger(lua_State *L, trigger_shape shape)
{
    const char *ident = luaL_checkstring(L, 1);
    require_initialised(L, NO_GLOBAL_DATA);
    return lua_push_trigger_table(L, okue_list_get_trigger_by_ident(ident), shape, false);
}

static int list_triggers(lua_State *L, trigger_shape shape)
{
    const bool summary = wants_short_form(L);
    require_initialised(L, NO_GLOBAL_DATA);
    lua_newtable(L);
    for (const trigger_record *trigger : walk(okue_list_get_next_trigger))
        if (lua_push_trigger_table(L, trigger, shape, summary))
            append_value(L);
    return 1;
}

int pGetTrigger(lua_State *L) { return get_trigger(L, SINGLE); }
int pGetMultipleTrigger(lua_State *L) { return get_trigger(L, MULTIPLE); }
int pGetTriggerList(lua_State *L) { return list_triggers(L, SINGLE); }
int pGetMultipleTriggerList(lua_State *L) { return list_triggers(L, MULTIPLE); }
