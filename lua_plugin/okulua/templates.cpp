// Creating, editing, applying and deleting templates.
#include "okulua/templates.h"

#include "core/devices.h"
#include "core/log.h"
#include "core/template_ids.h"
#include "core/template_metadata.h"
#include "core/templates.h"
#include "okulua/command.h"

bool okulua_check_template_metadata(lua_State *L, const char *json, bool report)
{
    const auto refuse = [&](const char *reason, const char *detail = "") {
        if (report)
            raise_error(L, "metadata %s%s", reason, detail);
        return false;
    };
    const template_metadata metadata = parse_template_metadata(json);
    if (!metadata.is_object)
        return refuse("not json");
    if (strlen(json) >= sizeof(metadata_text))
        return refuse("length>=200");
    if (metadata.foreign_key)
        return refuse("unsupported key ", metadata.foreign_key->terminated());
    if (metadata.type && std::count(std::begin(SCENARIO_TYPES), std::end(SCENARIO_TYPES), *metadata.type) == 0)
        return refuse("unsupported type value: ", metadata.type->terminated());
    return metadata.type || metadata.icon || refuse("no type or icon");
}

static const char *checked_metadata(lua_State *L, const char *json)
{
    if (json[0] != '\0')
        okulua_check_template_metadata(L, json, true);
    return json;
}

static const template_record *require_template(lua_State *L, uint32_t id)
{
    const template_record *record = okue_list_get_specificTemplate_by_id(id);
    if (!record)
        raise_error(L, "template not found");
    return record;
}

// The flags, the metadata and the delay follow the members. What is not given stays, except for the delay. Each
// counts as given only as a value of its own Lua type: a text as the flags or the delay, "30" too, is left out.
static void read_options(lua_State *L, int members, template_data *data)
{
    const int flags = members + 1, metadata = members + 2, delay = members + 3;
    if (lua_type(L, flags) == LUA_TNUMBER)
        data->flags = check_integer(L, flags);
    data->flags &= TEMPLATE_AUTO_CREATED;
    if (lua_type(L, metadata) == LUA_TSTRING)
        data->metadata = checked_metadata(L, lua_tostring(L, metadata));
    data->members.delay = lua_type(L, delay) == LUA_TNUMBER ? check_integer(L, delay) : 0;
}

static void read_members(lua_State *L, int list, template_data *data)
{
    const size_t count = check_device_count(L, list);
    data->members.count = 0;
    for (size_t n = 1; n <= count; n++, lua_pop(L, 1)) {
        lua_rawgeti(L, list, int(n));
        const bool numbered = lua_type(L, -1) == LUA_TNUMBER && number_to_float(L, -1) != 0; // else its text
        data->add_member(numbered ? require_listed_device(L, cut_integer(L, -1))->ain.view() : luaL_checkstring(L, -1));
    }
}

template <class Form> static void write_form(lua_State *L, const template_data &data)
{
    auto *message = new_message<Form>(L, NO_DEVICE, CMD_TEMPLATE,
                                      Form::EMPTY_MESSAGE_LENGTH + data.members.count * sizeof(uid_text));
    fill_template_form(data, &message->fields);
    write_message(L, message->header);
}

int pGetFreeTemplateID(lua_State *L)
{
    constexpr uint32_t FIRST_CANDIDATE = 60100;
    static uint32_t okulua_last_free_template_id; // so that two calls without a creation between them differ
    if (!client_initialised())
        raise_error(L, "GetFreeTemplateID error");

    uint32_t highest = 0;
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if (is_template_id(record->id))
            highest = std::max<uint32_t>(highest, record->id);
    uint32_t id =
        std::max(highest != 0 ? template_id_after(highest) : FIRST_CANDIDATE, okulua_last_free_template_id + 1);

    okulua_last_free_template_id = FIRST_TEMPLATE_ID;
    for (uint32_t tested = FIRST_TEMPLATE_ID; tested <= LAST_TEMPLATE_ID; tested++, id++) {
        id = id > LAST_TEMPLATE_ID ? FIRST_TEMPLATE_ID : id;
        if (!okue_list_get_specificTemplate_by_id(id)) {
            okulua_last_free_template_id = id;
            break;
        }
    }
    luarest_pushinteger(L, int32_t(okulua_last_free_template_id));
    return 1;
}

int pCreateTemplate(lua_State *L)
{
    constexpr int MEMBERS = 4;
    const device_arg given = read_device_arg(L, 1); // here the number 0 is no error
    const uint32_t id = given.id;
    template_data data{
        .name = luaL_checkstring(L, 2), .id = uint16_t(id), .apply_mask = uint64_t(int64_t(check_integer(L, 3)))};
    read_options(L, MEMBERS, &data);
    // Only the number 0 asks for a new id: a mistyped AIN must not create a template under one.
    if ((id != 0 && !is_template_id(id)) || is_unknown_ain(given))
        raise_error(L, "name/id error");
    if (id != 0 && okue_list_get_specificTemplate_by_id(id))
        raise_error(L, "template is present");
    if (!lua_istable(L, MEMBERS))
        return 0;

    read_members(L, MEMBERS, &data);
    write_form<template_create_form>(L, data);
    if (id != 0 && wait_for_template(id) < 2)
        log_debug("pCreateTemplate: no template & templateDevice found\n");
    return 0;
}

int pEditTemplate(lua_State *L)
{
    constexpr int MEMBERS = 3;
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int64_t apply_mask = check_integer(L, 2);
    template_data data{};
    set_template_data_from_old_config(require_template(L, id), &data);
    data.apply_mask = apply_mask;
    read_options(L, MEMBERS, &data);
    if (!lua_istable(L, MEMBERS))
        return 0;

    read_members(L, MEMBERS, &data);
    write_form<template_edit_form>(L, data);
    return 0;
}

int pEditTemplateMetadata(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const char *metadata = checked_metadata(L, luaL_checkstring(L, 2));
    template_data data{};
    set_template_data_from_old_config(require_template(L, id), &data);
    data.metadata = metadata;
    write_form<template_edit_form>(L, data);
    return 0;
}

int pDeleteTemplate(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    if (!names_template(id))
        raise_error(L, "DeleteTemplate id error");
    if (client_initialised())
        require_sent(L, send_template_delete(id));
    return 0;
}

int pApplyTemplate(lua_State *L)
{
    const template_record *record = require_template(L, okulua_get_device_id_arg(L, 1));
    auto *form = static_cast<template_apply_form *>(new_payload(L, sizeof(template_apply_form)));
    *form = {.uid = record->uid.view()};
    require_sent(L, send_short_command(record->id, CMD_TEMPLATE, *form));
    return 0;
}

int pCreateBackupTemplates(lua_State *L)
{
    const bool listed = lua_istable(L, 1);
    const size_t count = listed ? check_device_count(L, 1) : 0;
    auto *form = static_cast<template_backup_form *>(new_payload(L, sizeof(template_backup_form)));
    form->operation = listed ? TEMPLATE_BACK_UP : TEMPLATE_UPDATE_BACKUPS;
    form->count = count;
    for (size_t i = 0; i < count; i++, lua_pop(L, 1)) {
        lua_rawgeti(L, 1, int(i + 1));
        form->devices[i] = require_listed_device(L, check_integer(L, -1))->ain.view();
    }
    const size_t length = listed ? offsetof(template_backup_form, devices) + count * sizeof(uid_text)
                                 : offsetof(template_backup_form, count);
    require_sent(L, send_bytes(static_cast<const device_record *>(nullptr), CMD_TEMPLATE, form, length));
    return 0;
}
