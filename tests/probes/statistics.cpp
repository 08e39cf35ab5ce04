// The exported directory lookups, and the averages on a chosen day of the month.
#include "okulua/statistics.h"

#include "okulua/energy_average.h"
#include "okulua_rest/units/statistics/statistics_get.h"

// find(content or nil, kind, rest): the status and the level count.
static int find(lua_State *L)
{
    const auto lookup =
        lua_toboolean(L, 3) ? REST_zel_home_stats_get_statistik_ebenen : zel_home_stats_get_statistik_ebenen;
    statistics_cursor cursor{};
    uint32_t count = 0;
    const auto *directory = reinterpret_cast<const uint8_t *>(lua_tostring(L, 1));
    luarest_pushinteger(L, lookup(&cursor, directory, &count, number_to_uint32(L, 2)));
    luarest_pushinteger(L, count);
    return 2;
}

// averages(content, elapsed days): per day, month and year.
static int averages(lua_State *L)
{
    const statistics_file file(reinterpret_cast<const uint8_t *>(lua_tostring(L, 1)), lua_objlen(L, 1));
    const energy_averages result = energy_averages_of(file, number_to_uint32(L, 2));
    for (const uint32_t average : {result.day, result.month, result.year})
        luarest_pushinteger(L, average);
    return 3;
}

OKU_EXPORT int luaopen_probe_statistics(lua_State *L)
{
    static const luaL_Reg FUNCTIONS[] = {{"find", find}, {"averages", averages}, {}};
    lua_newtable(L);
    luaL_register(L, nullptr, FUNCTIONS);
    return 1;
}
