#include "okulua_rest/common/router_settings.h"

#include "protocol/boxenv.h"

// Calls box[function]("<module>:settings/<setting>") and pushes the value, which is its second result.
static bool push_setting(lua_State *L, const char *function, const char *module, const char *setting)
{
    const int height = lua_gettop(L);
    lua_getglobal(L, "box");
    if (!lua_istable(L, -1)) {
        lua_settop(L, height);
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "box env is not available");
        return false;
    }
    lua_getfield(L, -1, function);
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, height);
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "%s is not a valid fuction", function);
        return false;
    }
    lua_pushfstring(L, "%s:settings/%s", module, setting);
    lua_call(L, 1, 2);
    lua_replace(L, height + 1);
    lua_settop(L, height + 1);
    return true;
}

const char *luarest_get_uimod_webvar_query(lua_State *L, const char *module, const char *setting)
{
    if (!push_setting(L, "query", module, setting))
        return nullptr;
    if (lua_isstring(L, -1))
        return call_keep_text(L);
    lua_pop(L, 1);
    return nullptr;
}

static void luarest_get_uimod_webvar_multiquery_bool(lua_State *L, const char *module, const char *setting,
                                                     std::span<bool> flags)
{
    constexpr int VALUE_COLUMN = 2;
    if (!push_setting(L, "multiquery", module, setting))
        return;

    const call_site site = HERE;
    const auto read_flag = [&](bool &flag) {
        if (char value[2]; luarest_get_raw_string_from_table(L, -1, VALUE_COLUMN, value) == REST_OK)
            flag = value[0] == '1';
        else
            rest_log_error(site, "could not get string from multiquery");
        return REST_OK;
    };
    const rest_result rows = with_pushed_table(L, [&] {
        for (size_t i = 0; i < flags.size(); i++)
            if (with_element(L, -1, i + 1, [&] { return read_flag(flags[i]); }) == REST_ABSENT)
                return luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "subtable not a table");
        return REST_OK;
    });
    if (rows == REST_ABSENT)
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "multiquery did not return a table");
}

tam_flags set_tam_configured_info(lua_State *L)
{
    tam_flags flags{};
    luarest_get_uimod_webvar_multiquery_bool(L, "tam", "TAM/list(Display)", flags);
    return flags;
}

// Whether the setting is present and begins with none of these characters.
static bool begins_with_none_of(const char *value, std::string_view characters)
{
    return value && characters.find(value[0]) == characters.npos;
}

wifi_flags set_wifi_configured_info(lua_State *L)
{
    static constexpr const char *ACCESS_POINTS[] = {"ap_iface_state", "ap_iface_state_scnd", "ap_iface_state_thrd",
                                                    "ap_iface_state_frth"};
    const auto wlan = [&](const char *setting) { return luarest_get_uimod_webvar_query(L, "wlan", setting); };

    const char *guest_key = wlan("guest_pskvalue");
    const char *guest_mode = wlan("guest_mode");
    const char *guest_feature = wlan("feature_flags/GUEST_AP");
    const char *key = wlan("pskvalue");
    const char *encryption = wlan("encryption");
    const bool main_secured = key && key[0] && begins_with_none_of(encryption, "078");

    wifi_flags flags{};
    flags.guest =
        guest_key && guest_key[0] && guest_mode && guest_mode[0] == '1' && begins_with_none_of(guest_feature, "0");
    for (size_t i = 0; i < flags.main.size(); i++)
        flags.main[i] = begins_with_none_of(wlan(ACCESS_POINTS[i]), "0") && main_secured;
    return flags;
}

bool set_answering_machine_list(lua_State *L, const char *key)
{
    const tam_flags configured = boxenv_config_is("TAM") ? set_tam_configured_info(L) : tam_flags{};
    set_list(L, key, [&] {
        for (const auto &machine : ANSWERING_MACHINES)
            if (configured[machine.value])
                append_text(L, machine.text);
    });
    return configured != tam_flags{};
}
