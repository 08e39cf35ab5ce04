#include "okulua_rest/common/choices.h"

static bool store_list(lua_State *L, const char *key)
{
    const bool any = lua_objlen(L, -1) > 0;
    luarest_setList(L, -2, key);
    return any;
}

bool set_unit_choices(lua_State *L, const char *key, bool (*fits)(const device_record *))
{
    lua_newtable(L);
    for (const device_record *unit : walk(REST_getcheck_next_unit))
        if (fits(unit))
            append_text(L, unit->ain);
    return store_list(L, key);
}

bool set_template_choices(lua_State *L, const char *key, bool (*fits)(const template_record *))
{
    lua_newtable(L);
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if (fits(record))
            append_text(L, record->uid);
    return store_list(L, key);
}

bool set_template_choices(lua_State *L, const char *key)
{
    return set_template_choices(L, key,
                                [](const template_record *record) { return !REST_template_is_autoCreated(record); });
}

bool set_trigger_choices(lua_State *L, const char *key)
{
    lua_newtable(L);
    for (const trigger_record *trigger : walk(okue_list_get_next_trigger))
        append_text(L, trigger->ident);
    return store_list(L, key);
}
