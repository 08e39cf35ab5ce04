// The exported timer functions, and the builders that other tables embed.
#include "okulua/timers.h"
#include "okulua/time_conversion.h"

// The indexes of the ring that starts at the given one.
static int ring_indexes(lua_State *L)
{
    const be<uint16_t> head = lua_tointeger(L, 1);
    lua_newtable(L);
    for (const time_entry_record *cursor = nullptr; okulua_get_next_zel_time_entry(&head, &cursor);)
        append_integer(L, cursor->index);
    return 1;
}

static int kind_name(lua_State *L)
{
    lua_pushstring(L, time_table_names[lua_tointeger(L, 1)]);
    return 1;
}

static int compact_table(lua_State *L)
{
    const uint32_t id = lua_tointeger(L, 1);
    return lua_push_switch_timer(L, id, *okulua_get_switchable_by_id(id), true);
}

static int entry_list(lua_State *L)
{
    timer_payload timer{};
    memcpy(&timer, lua_tostring(L, 1), lua_objlen(L, 1));
    lua_push_timer_entry_list(L, timer);
    return 1;
}

// The month alone, of the first minute of a month in 2024.
static int month_round_trip(lua_State *L)
{
    uint32_t month = 0;
    zel_time_to_date(date_to_zel_time(2024, lua_tointeger(L, 1), 1, 0, 0), nullptr, &month, nullptr, nullptr, nullptr);
    lua_pushinteger(L, month);
    return 1;
}

OKU_EXPORT int luaopen_probe_timers(lua_State *L)
{
    static const luaL_Reg functions[] = {{"ring_indexes", ring_indexes},         {"kind_name", kind_name},
                                         {"compact_table", compact_table},       {"entry_list", entry_list},
                                         {"month_round_trip", month_round_trip}, {}};
    lua_newtable(L);
    luaL_register(L, nullptr, functions);
    return 1;
}
