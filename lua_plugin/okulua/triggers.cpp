// Adding, editing, switching and removing triggers.
#include "okulua/triggers.h"

#include "core/log.h"
#include "okulua/command.h"
#include "protocol/boxenv.h"

// A table on the stack, and the position by which its errors name it.
struct table_reader {
    lua_State *L;
    int index;
    int position;

    [[noreturn]] void refuse(const char *key, const char *type) const
    {
        raise_error(L, "Key '%s' in table at argument %d not found or not convertable to %s", key, position, type);
    }

    template <size_t N> void read(const char *key, text<N> *field) const
    {
        lua_getfield(L, index, key);
        if (!lua_isstring(L, -1))
            refuse(key, "string");
        *field = lua_tostring(L, -1);
        lua_pop(L, 1);
    }

    uint32_t number(const char *key, std::optional<uint32_t> fallback = std::nullopt) const
    {
        lua_getfield(L, index, key);
        const auto value = lua_isnumber(L, -1) ? number_to_word(L, -1) : fallback;
        if (!value)
            refuse(key, "number");
        lua_pop(L, 1);
        return *value;
    }
};

static void lua_read_trigger_fields(const table_reader &table, trigger_event *event)
{
    event->type = table.number("type");
    const char *key = event_table_key(event->type);
    if (!key)
        return;

    const table_reader fields{table.L, luarest_getfield(table.L, table.index, key), table.position};
    if (event->type == EVENT_TIME) {
        event->time.weekday = fields.number("weekday");
        event->time.trigger_time_type = fields.number("trigger_time_type");
        event->time.offset_time = int16_t(fields.number("offset_time"));
    } else if (is_telephony_type(event->type)) {
        fields.read("remote_number_filter", &event->telephony.remote_number_filter);
        fields.read("local_number_filter", &event->telephony.local_number_filter);
    } else {
        fields.read("source_device_identifier", &event->threshold.source_device_identifier);
        event->threshold.change_direction_bitmask = fields.number("change_direction_bitmask");
        event->threshold.threshold = fields.number("threshold");
    }
    lua_pop(table.L, 1);
}

static void read_settings(const table_reader &table, trigger_payload *payload)
{
    table.read("name", &payload->name);
    table.read("target_template_identifier", &payload->target_template);
    payload->cooldown = table.number("cooldown", 0);
    payload->hysteresis = table.number("hysteresis", 0);
}

static void lua_read_trigger(const table_reader &table, trigger_payload *payload)
{
    read_settings(table, payload);
    payload->event_count = 1;
    lua_read_trigger_fields(table, &payload->events[0]);
}

static void lua_read_multiple_trigger(const table_reader &table, trigger_payload *payload)
{
    lua_State *L = table.L;
    uuid_create(payload->refresh_uuid.data());
    read_settings(table, payload);
    payload->logic_operator = table.number("logic_operator", TRIGGER_AND);

    const int list = luarest_getfield(L, table.index, "triggers");
    if (!lua_istable(L, list))
        raise_error(L, "Key 'triggers' in table not found or not a table");
    const size_t count = lua_objlen(L, list);
    if (count == 0)
        raise_error(L, "table 'triggers' is empty");
    if (count > MAX_TRIGGER_EVENTS)
        raise_error(L, "table 'triggers' has more than %zu items", MAX_TRIGGER_EVENTS);

    payload->event_count = count;
    for (size_t n = 1; n <= count; n++) {
        lua_rawgeti(L, list, int(n));
        if (!lua_istable(L, -1))
            raise_error(L, "triggers.item at lua index %zu is not valid", n);
        lua_read_trigger_fields({L, lua_gettop(L), lua_gettop(L)}, &payload->events[n - 1]);
        lua_pop(L, 1);
    }
}

// False when nothing was sent, because the client library is not initialised.
static bool send_if_initialised(lua_State *L, const trigger_payload &payload)
{
    if (client_initialised())
        require_sent(L, send_trigger(payload));
    return client_initialised();
}

// The table is the last argument. With a `late_note` the call waits for the service.
static int store_trigger(lua_State *L, trigger_operation operation,
                         void (*read)(const table_reader &, trigger_payload *), const char *late_note)
{
    const bool creates = operation == TRIGGER_CREATE;
    const int position = creates ? 1 : 2;
    require_argument_count(L, position,
                           creates ? count_error("Expected exactly one argument, but received %d")
                                   : count_error("Expected exactly two arguments, but received %d"));
    luaL_checktype(L, position, LUA_TTABLE);
    const char *ident =
        operation == TRIGGER_CREATE ? oku_identbuilder_build_ident_for(TRIGGER_IDENT_PREFIX) : lua_tostring(L, 1);
    if (!ident)
        raise_error(L, operation == TRIGGER_CREATE ? "internal error creating identifier for trigger"
                                                   : "Argument 1 not convertable to string");

    trigger_payload payload{.operation = operation, .ident = ident};
    read({L, position, position}, &payload);
    zel_home_trigger_mirror_events_into_condition(&payload.ident);
    if (send_if_initialised(L, payload) && late_note && !wait_for_trigger(payload))
        log_debug("%s", late_note);
    push_text(L, operation == TRIGGER_CREATE ? payload.ident.view() : ident);
    return 1;
}

int pAddTrigger(lua_State *L) { return store_trigger(L, TRIGGER_CREATE, lua_read_trigger, nullptr); }
int pEditTrigger(lua_State *L) { return store_trigger(L, TRIGGER_EDIT, lua_read_trigger, nullptr); }

int pAddMultipleTrigger(lua_State *L)
{
    return store_trigger(L, TRIGGER_CREATE, lua_read_multiple_trigger,
                         "pAddMultipleTrigger: no trigger found in time\n");
}

int pEditMultipleTrigger(lua_State *L)
{
    return store_trigger(L, TRIGGER_EDIT, lua_read_multiple_trigger,
                         "pEditMultipleTrigger: no refreshed trigger found in time\n");
}

int pRemoveTrigger(lua_State *L)
{
    require_argument_count(L, 1, "Expected exactly one argument, but received %d");
    send_if_initialised(L, {.operation = TRIGGER_DELETE, .ident = luaL_checkstring(L, 1)});
    return 0;
}

int pSetTriggerActive(lua_State *L)
{
    require_argument_count(L, 2, "Expected exactly two arguments, but received %d");
    const char *ident = luaL_checkstring(L, 1);
    send_if_initialised(L, enabling_payload(ident, check_integer(L, 2)));
    return 0;
}
