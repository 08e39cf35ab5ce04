// Router settings, read through the host's global table "box". What the host lacks is recorded as
// an error, and the call goes on.
#pragma once

#include "okulua_rest/common/rest.h"

// The setting's text, valid for the rest of the call, or null.
const char *luarest_get_uimod_webvar_query(lua_State *L, const char *module, const char *setting);

using tam_flags = std::array<bool, 5>; // which answering machines are set up
tam_flags set_tam_configured_info(lua_State *L);

struct wifi_flags {
    bool guest;
    std::array<bool, 4> main; // by access point: 2.4 GHz, 5 GHz, triband, 6 GHz
};
wifi_flags set_wifi_configured_info(lua_State *L);

// The UIDs of the answering machines, by their number.
inline constexpr named<uint8_t> ANSWERING_MACHINES[] = {
    {"TAM0", 0}, {"TAM1", 1}, {"TAM2", 2}, {"TAM3", 3}, {"TAM4", 4}};

// Stores under `key` the list of those that are set up, and tells whether there is any.
bool set_answering_machine_list(lua_State *L, const char *key);
