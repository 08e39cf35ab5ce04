// The exported sorts and device predicates.
#include "okulua/device_features.h"
#include "okulua/device_order.h"

// sort(name, entries): each entry is a list of five words. Gives the entries after the sort.
static int sort(lua_State *L)
{
    static const char *const NAMES[] = {"okudevice_enhsort", "okudevice_sort", "okuunit_sort", nullptr};
    constexpr int WORDS = 5;
    const int which = luaL_checkoption(L, 1, nullptr, NAMES);
    const uint32_t count = lua_objlen(L, 2);
    auto *words = static_cast<uint32_t *>(lua_newuserdata(L, count * WORDS * sizeof(uint32_t)));
    // The fifth word stands for its first byte, the group flag.
    const auto each_word = [&](auto visit) {
        for (uint32_t i = 0; i < count * WORDS; i++) {
            lua_rawgeti(L, 2, i / WORDS + 1);
            visit(words[i], i % WORDS + 1);
            lua_pop(L, 1);
        }
    };
    each_word([&](uint32_t &word, int n) {
        lua_rawgeti(L, -1, n);
        word = uint32_t(lua_tonumber(L, -1)) * (n == WORDS ? 0x01010101 : 1);
        lua_pop(L, 1);
    });
    if (which == 0)
        okudevice_enhsort(reinterpret_cast<device_sort_entry *>(words), count);
    else
        (which == 1 ? okudevice_sort : okuunit_sort)(reinterpret_cast<unit_sort_entry *>(words), count);
    each_word([&](uint32_t word, int n) {
        lua_pushnumber(L, n == WORDS ? *reinterpret_cast<uint8_t *>(&word) : word);
        lua_rawseti(L, -2, n);
    });
    lua_settop(L, 2);
    return 1;
}

// features(id): the answers of all predicates for that device, or for null when there is none.
static int features(lua_State *L)
{
    const uint32_t id = luaL_checkint(L, 1);
    const device_record *device = okue_list_get_device_by_id(id);
    const int answers[] = {zel_home_is_valid_device_group_hash(device),
                           get_device_battery_percentages(device),
                           get_device_batterylow(device),
                           get_device_batterypowered(device),
                           get_device_externallypowered(device),
                           is_temperaturesteps_supported(okue_list_get_hkr_by_id(id)),
                           is_zelbutton_widgetv2_supported_device(device),
                           is_zelbutton_widgetv3_supported_device(device),
                           is_switch_overload_supported_device(device),
                           is_hkr_temprangelock_supported_device(device)};
    for (const int answer : answers)
        lua_pushinteger(L, answer);
    return std::size(answers);
}

OKU_EXPORT int luaopen_probe_devices(lua_State *L)
{
    static const luaL_Reg FUNCTIONS[] = {{"sort", sort}, {"features", features}, {}};
    lua_newtable(L);
    luaL_register(L, nullptr, FUNCTIONS);
    return 1;
}
