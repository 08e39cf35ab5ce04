// What an alert or a button acts on: units or templates, never both.
#include "okulua_rest/units/interfaces/alert_button/alert_button.h"

constexpr const char *UIDS = "destinationUids";

static constexpr named<destination_mode> DESTINATION_MODES[] = {
    {"disabled", DESTINATIONS_DISABLED}, {"units", DESTINATIONS_UNITS}, {"templates", DESTINATIONS_TEMPLATES}};

// The kinds of destination that a list has shown so far.
struct kinds_seen {
    bool units = false;
    bool templates = false;

    // False for what is neither, and for null.
    bool note(const device_record *device)
    {
        if (REST_device_is_template(device))
            templates = true;
        else if (REST_validunit_check(device))
            units = true;
        else
            return false;
        return true;
    }
    bool mixed() const { return units && templates; }
    destination_mode mode() const
    {
        if (mixed())
            return DESTINATIONS_NOT_VALID;
        return units ? DESTINATIONS_UNITS : templates ? DESTINATIONS_TEMPLATES : DESTINATIONS_DISABLED;
    }
};

static bool can_be_switched(const device_record *unit, bool allowBlinds)
{
    return REST_device_is_onOff(unit) || (allowBlinds && REST_device_is_blind(unit));
}

bool get_configuration_destination(lua_State *L, const device_record *unit, const switch_action_config &config)
{
    kinds_seen seen;
    lua_newtable(L);
    int element = 0;
    bool listed = false;
    // Each UID keeps the position of its slot: an empty slot, or one whose device is gone, leaves a gap.
    for (const uint16_t id : config.destination_ids()) {
        ++element;
        if (id == NO_DEVICE)
            continue;
        const device_record *destination = okue_list_get_device_by_id(id);
        if (!destination) {
            rest_log_error(HERE, "could not find destinationDevice for id '%d'", id);
            continue;
        }
        if (!seen.note(destination))
            rest_log_warning(HERE, "invalid destination type set for button/sensor _%s_-_%s_", unit->name.terminated(),
                             unit->ain.terminated());
        push_text(L, destination->ain);
        lua_rawseti(L, -2, element);
        listed = true;
    }
    // Lua's length of a list that starts with a gap may be 0: only a list without UIDs is the empty one.
    if (listed)
        lua_setfield(L, -2, UIDS);
    else
        luarest_setList(L, -2, UIDS);

    const bool active = config.settings.switchMode != ACTIVE_NEVER;
    set_text(L, "destinationMode", text_of(DESTINATION_MODES, active ? seen.mode() : DESTINATIONS_DISABLED));
    if (seen.mixed())
        rest_log_warning(HERE, "Both units and templates are set as destination for button/sensor _%s_-_%s_",
                         unit->ain.terminated(), unit->name.terminated());
    return seen.units;
}

// Unlike those of common/choices.h, these two lists keep the padding of their UIDs.
void get_configuration_availableTemplates(lua_State *L)
{
    set_list(L, "availableTemplates", [&] {
        for (const template_record *record : walk(okue_list_get_next_specificTemplate))
            if (!REST_template_is_autoCreated(record))
                append_text(L, record->uid.whole());
    });
}

void get_configuration_availableUnits(lua_State *L, bool allowBlinds)
{
    set_list(L, "availableUnits", [&] {
        for (const device_record *unit : walk(REST_getcheck_next_unit))
            if (can_be_switched(unit, allowBlinds))
                append_text(L, unit->ain.whole());
    });
}

switch_action_payload *new_switch_action_payload(size_t destinations)
{
    auto *payload =
        static_cast<switch_action_payload *>(call_alloc_bytes(switch_action_payload::length_for(destinations), 1));
    if (payload)
        payload->childrenCount = destinations;
    return payload;
}

destination_mode set_destinationMode_from_payload(switch_action_payload *payload)
{
    if (payload->childrenCount == 0)
        payload->settings.switchMode = ACTIVE_NEVER;
    if (payload->settings.switchMode == ACTIVE_NEVER)
        return DESTINATIONS_DISABLED;

    kinds_seen seen;
    for (const uid_text &uid : payload->destinations())
        if (uid.empty() || !seen.note(okue_list_get_device_by_ain(uid.terminated())))
            return DESTINATIONS_NOT_VALID;
    return seen.mode();
}

rest_result put_configuration_destinationMode(lua_State *L, destination_mode *mode, be<uint32_t> *switchMode)
{
    char name[12];
    const presence need = *mode == DESTINATIONS_NOT_VALID ? REQUIRED : OPTIONAL;
    const rest_result found = luarest_get_string_from_table(L, need, -1, name, "destinationMode");
    if (found == REST_MISSING)
        return luarest_appendError(L, REST_ERR_MISSING, "destinationMode",
                                   "no valid destinationMode is configured, please provide one");
    if (found == REST_OK) {
        *mode = value_of(DESTINATION_MODES, name).value_or(DESTINATIONS_NOT_VALID);
        if (*mode == DESTINATIONS_NOT_VALID)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "destinationMode",
                                       "'%s' is not a valid destinationMode", name);
        if (*mode == DESTINATIONS_DISABLED)
            *switchMode = ACTIVE_NEVER;
    }
    if (*mode != DESTINATIONS_DISABLED && (*switchMode == ACTIVE_NEVER || *switchMode == ACTION_SETTING_UNSET))
        *switchMode = ACTIVE_ALWAYS;
    return REST_OK;
}

static rest_result read_destinations(lua_State *L, destination_mode mode, bool allowBlinds, std::span<uid_text> slots)
{
    kinds_seen seen;
    int element = 0;
    for (uid_text &slot : slots) {
        uid_buffer uid;
        if (luarest_get_raw_string_from_table(L, -1, ++element, uid) != REST_OK)
            return luarest_appendError(L, REST_ERR_INVALID_UID, UIDS, "destinationUID not valid");
        const device_record *device = okue_list_get_device_by_ain(uid);
        if (!device || !device->present())
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, UIDS,
                                       "destinationUID %s doesn't belong to a valid unit or template", uid);
        if (!seen.note(device) || !(REST_device_is_template(device) || can_be_switched(device, allowBlinds)))
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, UIDS,
                                       "destinationUID %s doesn't belong to a template or unit with %s", uid,
                                       allowBlinds ? "onOff/blind" : "onOff");
        if (seen.mixed())
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, UIDS,
                                       "destinationUids has mixed UIDs of templates and units");
        if (mode != DESTINATIONS_DISABLED && mode != seen.mode())
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, UIDS,
                                       "destinationMode is set to %s, but no valid %s was provided",
                                       text_of(DESTINATION_MODES, mode), seen.units ? "templateUid" : "unitUid");
        slot = device->ain.view();
    }
    return REST_OK;
}

static rest_result replace_destinations(lua_State *L, destination_mode mode, switch_action_payload **payload,
                                        bool allowBlinds)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_INVALID_UID, UIDS, "destinationUids is not an array");
    const size_t count = lua_objlen(L, -1);
    if (count > MAX_ACTION_DESTINATIONS)
        return luarest_appendError(L, REST_ERR_TOO_MANY, UIDS,
                                   "destinationUids is only allowed to have up to 50 items");
    if (count == 0)
        return luarest_appendError(L, REST_ERR_TOO_FEW, UIDS, "destinationUids needs at least one UID");

    switch_action_payload *resized = new_switch_action_payload(count);
    if (!resized)
        return luarest_appendError(L, REST_ERR_INTERNAL, UIDS, "alert/button payload reinit fail");
    *resized = **payload;
    resized->childrenCount = count;
    call_release(*payload);
    *payload = resized;
    return read_destinations(L, mode, allowBlinds, resized->destinations());
}

rest_result put_configuration_destinationUids(lua_State *L, destination_mode mode, switch_action_payload **payload,
                                              bool allowBlinds)
{
    if (mode == DESTINATIONS_NOT_VALID)
        return REST_OK; // the request has failed already
    lua_getfield(L, -1, UIDS);
    const rest_result result = lua_isnil(L, -1) ? REST_OK : replace_destinations(L, mode, payload, allowBlinds);
    lua_pop(L, 1);
    return result;
}
