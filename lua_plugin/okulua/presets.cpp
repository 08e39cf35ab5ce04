// The preset functions. They only translate between Lua tables and presets/.
#include "presets/presets.h"

#include "core/devices.h"
#include "okulua/command.h"
#include "presets/holiday.h"
#include "protocol/client/templates.h"

namespace {

// An absolute stack index, so the settings can be read whatever read_settings has left on the
// stack above them.
constexpr int SETTINGS = 1; // the argument

// Ties a key of the settings table to its bit in preset_settings::actions. Reading and showing a
// preset walk the same arrays, so a key added to one of them appears in both.
struct action_key {
    const char *key;
    apply_action bit;
};
constexpr action_key HOME_KEYS[] = {{"onoff", APPLY_RELAY_MANUAL},
                                    {"thermostat", APPLY_THERMOSTAT_TEMPERATURE},
                                    {"wifi", APPLY_MAIN_WIFI},
                                    {"tam", APPLY_TAM_CONTROL}};
constexpr action_key WINDOW_KEYS[] = {{"app_notification", APPLY_CUSTOM_NOTIFICATION},
                                      {"telephone", APPLY_DIAL_HELPER}};

// How a kind of preset looks from Lua. One without action keys always has its one action.
struct preset_form {
    preset_type type;
    const char *label;
    std::span<const action_key> action_keys;
    const char *list_key;

    // The pointer is dereferenced at once, so a new form needs a type that preset_kind_of finds.
    const preset_kind &kind() const { return *preset_kind_of(type); }
    // Compares addresses, not contents: a form counts only if it uses HOME_KEYS itself, and one
    // without action keys does not.
    bool is_about_home() const { return action_keys.data() == HOME_KEYS; }
};
constexpr preset_form ComingHome{PRESET_COMING_HOME, "coming home", HOME_KEYS, "geofence_registrations"};
constexpr preset_form LeavingHome{PRESET_LEAVING_HOME, "leaving home", HOME_KEYS, "geofence_registrations"};
constexpr preset_form LeavingOffice{PRESET_LEAVING_OFFICE, "leaving office", {}, "geofence_registrations"};
constexpr preset_form WindowNotification{PRESET_WINDOW_NOTIFICATION, "window notification", WINDOW_KEYS,
                                         "geofence_registrations"};
constexpr preset_form CallIndication{PRESET_CALL_INDICATION, "call indication", {}, "unit_identifiers"};

void require_settings_table(lua_State *L)
{
    require_argument_count(L, 1, "Expected exactly 1 arguments, but received %d");
    luaL_checktype(L, SETTINGS, LUA_TTABLE);
}

void require_master(lua_State *L)
{
    if (!local_box_is_smarthome_master())
        raise_error(L, "presets only available on smarthome master");
}

// 0 when the key holds no number.
uint32_t read_number(lua_State *L, const char *key)
{
    // A missing key pushes nil and so reads as 0, which leaves an action off. Only a number that
    // does not fit into 32 bits raises.
    lua_getfield(L, SETTINGS, key);
    const auto value = number_to_word(L, -1);
    if (!value)
        luaL_argerror(L, SETTINGS, lua_pushfstring(L, "'%s' has no 32-bit integer representation", key));
    lua_pop(L, 1);
    return *value;
}

// Unlike read_number, insists on the key. lua_isstring also accepts a number, which lua_tostring
// turns into its text, so 112 becomes "112".
template <size_t N> void read_text(lua_State *L, const char *key, text<N> *field)
{
    lua_getfield(L, SETTINGS, key);
    if (!lua_isstring(L, -1))
        raise_error(L, "Key '%s' in table at not found or not convertable to string", key);
    *field = lua_tostring(L, -1);
    lua_pop(L, 1);
}

// Tells how many entries to read from the list on top of the stack, from 1 to max_entries, so that
// the caller's loop stays within what the kind allows. An empty list raises. A list that is too
// long is cut for the home presets, with a log line, and raises for the others: if the limit were
// 10, a list of 12 would give 10 or an error.
size_t list_length(lua_State *L, const preset_form &form)
{
    if (!lua_istable(L, -1))
        raise_error(L, "Key '%s' in table not found or not a table", form.list_key);
    const size_t length = lua_objlen(L, -1);
    const size_t limit = form.kind().max_entries;
    if (length == 0)
        raise_error(L, "table '%s' is empty", form.list_key);
    if (length <= limit)
        return length;

    // Only used in the messages: lists read from geofence_registrations are called
    // geofence_triggers there.
    const char *name = form.type == PRESET_CALL_INDICATION ? form.list_key : "geofence_triggers";
    if (!form.is_about_home())
        raise_error(L, "table '%s' has more than %zu items", name, limit);
    log_debug("table '%s' has more than %zu items", name, limit);
    return limit;
}

// False when an item of the list is no text, for the kinds that do not raise then.
bool read_settings(lua_State *L, const preset_form &form, preset_settings *settings)
{
    // Without action keys the kind's first action is set unconditionally. Otherwise the mask
    // starts empty and gains a bit for each nonzero key, so onoff = 1 and wifi = 0 give
    // APPLY_RELAY_MANUAL alone.
    settings->actions = form.action_keys.empty() ? uint32_t(form.kind().actions[0].bit) : 0;
    for (const action_key &action : form.action_keys)
        if (read_number(L, action.key) != 0)
            settings->actions |= action.bit;
    if (form.type == PRESET_LEAVING_OFFICE)
        settings->delay = uint16_t(read_number(L, "delay"));

    lua_getfield(L, SETTINGS, form.list_key);
    settings->list_count = list_length(L, form);
    // The pop in the loop header takes each item off again, so the list is back at -1 for the next
    // lua_rawgeti. Lua counts from 1, hence i + 1.
    for (uint32_t i = 0; i < settings->list_count; i++, lua_pop(L, 1)) {
        lua_rawgeti(L, -1, int(i + 1));
        // lua_type rather than lua_isstring: a number is refused as an identifier, not converted.
        // The home presets raise, the others report it through the return value.
        if (lua_type(L, -1) != LUA_TSTRING && form.is_about_home())
            raise_error(L, "geofence_registration identifier invalid type");
        if (lua_type(L, -1) != LUA_TSTRING)
            return false;
        settings->list[i] = lua_tostring(L, -1);
    }

    if (form.type == PRESET_WINDOW_NOTIFICATION) {
        read_text(L, "subject", &settings->subject);
        read_text(L, "phone_number", &settings->phone_number);
        read_text(L, "text", &settings->message);
    }
    if (form.type == PRESET_CALL_INDICATION)
        read_text(L, "remote_number_filter", &settings->remote_number_filter);
    return true;
}

// A lone nil, or nil and the message.
int answer(lua_State *L, bool succeeded, const char *message)
{
    // The first value is nil in both cases, so Lua code has to test the second one to notice a
    // failure.
    lua_pushnil(L);
    if (succeeded)
        return 1;
    luarest_pushstring(L, message);
    return 2;
}

// The common end of adding and editing: `ident` says which preset is meant, and `store` creates or
// changes it. A list item of the wrong type can come back as nil and a message, but a missing list
// or text raises from within read_settings.
int store_preset(lua_State *L, const preset_form &form, std::string_view ident,
                 bool (*store)(const preset_kind &, const preset_settings &), const char *failure)
{
    preset_settings settings{.ident = ident};
    if (!read_settings(L, form, &settings))
        return answer(L, false, "list item is not a string");
    return answer(L, store(form.kind(), settings), failure);
}

// The argument and master checks come first, so no ident is built for a call that they refuse.
int add_preset(lua_State *L, const preset_form &form)
{
    require_settings_table(L);
    require_master(L);
    const char *ident = oku_identbuilder_build_ident_for("pat");
    if (!ident)
        raise_error(L, "internal error creating identifier for preset");
    return store_preset(L, form, ident, preset_lua_helper_create, "could not create preset");
}

// The preset is found by its type, so Lua passes no ident and the record's own is used. The
// settings are read afresh and not merged with the stored ones: an edit has to give the full set,
// and an action key that is left out is passed on as off.
int edit_preset(lua_State *L, const preset_form &form)
{
    require_settings_table(L);
    const preset_record *record = okue_list_get_preset_by_type(form.type);
    if (!record && form.type != PRESET_WINDOW_NOTIFICATION)
        log_debug("no %s preset found\n", form.label);
    if (!record)
        raise_error(L, "no %s preset for edit found", form.label);
    return store_preset(L, form, record->ident, preset_lua_helper_edit, "could not edit preset");
}

// An absent preset gives an empty table, neither nil nor an error, so Lua recognises it by the
// missing keys. The keys mirror those that read_settings takes, plus name and active. Action keys
// come out as booleans but go in as numbers.
int get_preset(lua_State *L, const preset_form &form)
{
    lua_newtable(L);
    const preset_record *record = okue_list_get_preset_by_type(form.type);
    if (!record)
        return 1;
    preset_settings settings;
    if (!preset_lua_helper_get(record, form.kind(), &settings))
        raise_error(L, "get preset %s, error getting helper struct", form.label);

    set_text(L, "name", settings.name);
    set_bool(L, "active", settings.active);
    set_table(L, form.list_key, [&] {
        for (const uid_text &entry : settings.entries())
            append_text(L, entry);
    });
    for (const action_key &action : form.action_keys)
        set_bool(L, action.key, settings.actions & action.bit);
    if (form.type == PRESET_LEAVING_OFFICE)
        set_integer(L, "delay", settings.delay);
    if (form.type == PRESET_WINDOW_NOTIFICATION) {
        set_text(L, "subject", settings.subject);
        set_text(L, "phone_number", settings.phone_number);
        set_text(L, "text", settings.message);
    }
    if (form.type == PRESET_CALL_INDICATION)
        set_text(L, "remote_number_filter", settings.remote_number_filter);
    return 1;
}

// Looks for the preset before it checks the argument: without a preset the call returns no values,
// even for a bad argument. Otherwise a nonzero active switches the preset on, and 0 or a missing
// key switches it off.
int switch_preset(lua_State *L, const preset_form &form)
{
    const preset_record *record = okue_list_get_preset_by_type(form.type);
    if (!record) {
        log_debug("no preset found\n");
        return 0;
    }
    require_settings_table(L);
    return answer(L, preset_lua_helper_set_active(record->ident, read_number(L, "active") != 0),
                  "could not switch preset");
}

// Raises when there is no preset, where switch_preset only logs and returns.
int remove_preset(lua_State *L, const preset_form &form)
{
    const preset_record *record = okue_list_get_preset_by_type(form.type);
    if (!record)
        raise_error(L, "no preset found");
    require_sent(L, preset_lua_helper_delete_preset(record->ident));
    return 0;
}

// Gives `visit` each byte of a period with its key.
template <class Visit> void for_each_holiday_field(thermostat_period &period, Visit visit)
{
    // The period comes by reference, so one list of keys serves both directions: the getter reads
    // each byte, the activation writes it.
    visit("temp", period.temperature);
    visit("starthour", period.start.hour);
    visit("startday", period.start.day);
    visit("startmonth", period.start.month);
    visit("startyear", period.start.year);
    visit("endhour", period.end.hour);
    visit("endday", period.end.day);
    visit("endmonth", period.end.month);
    visit("endyear", period.end.year);
}

// Leaves the reaction to the caller; both callers skip their work and raise nothing.
bool initialised_or_noted()
{
    if (!client_initialised())
        log_debug("global data not init\n");
    return client_initialised();
}

} // namespace

// The name of a form variable does double duty, as the argument and, pasted by ##, as the end of
// the function names. PRESET_FUNCTIONS(ComingHome) defines pGetPresetComingHome,
// pRemovePresetComingHome and the three between them, so renaming a form renames five functions.
#define PRESET_FUNCTIONS(kind) \
    int pGetPreset##kind(lua_State *L) { return get_preset(L, kind); } \
    int pAddPreset##kind(lua_State *L) { return add_preset(L, kind); } \
    int pEditPreset##kind(lua_State *L) { return edit_preset(L, kind); } \
    int pSetActivePreset##kind(lua_State *L) { return switch_preset(L, kind); } \
    int pRemovePreset##kind(lua_State *L) { return remove_preset(L, kind); }
// clang-format off
PRESET_FUNCTIONS(ComingHome)
PRESET_FUNCTIONS(LeavingHome)
PRESET_FUNCTIONS(LeavingOffice)
PRESET_FUNCTIONS(WindowNotification)
PRESET_FUNCTIONS(CallIndication)

int pGetPresetThermostatHoliday(lua_State *L)
// clang-format on
{
    holiday_period holiday = preset_lua_helper_get_holiday();
    lua_newtable(L);
    set_bool(L, "thermostat_available", holiday.thermostat_available);
    set_bool(L, "dates_all_equal", holiday.dates_all_equal);
    set_bool(L, "is_holiday_active", holiday.is_holiday_active);
    set_table(L, "holiday", [&] {
        for_each_holiday_field(holiday.period, [&](const char *key, uint8_t value) { set_integer(L, key, value); });
        set_integer(L, "enabled", holiday.enabled);
    });
    return 1;
}

// Fills the period field by field, with 0 for a missing key. When the client is not initialised,
// Lua sees no error and no values, and only the log tells.
int pActivatePresetThermostatHoliday(lua_State *L)
{
    require_settings_table(L);
    require_master(L);
    if (!initialised_or_noted())
        return 0;
    thermostat_period period{};
    for_each_holiday_field(period, [&](const char *key, uint8_t &value) { value = uint8_t(read_number(L, key)); });
    if (!preset_lua_helper_set_holiday(period))
        raise_error(L, "error setting preset holiday");
    return 0;
}

// The && keeps the delete from running before the client is initialised. Lua cannot tell that case
// from success, as both return no values.
int pRemovePresetThermostatHoliday(lua_State *L)
{
    if (initialised_or_noted() && !preset_lua_helper_delete_holiday())
        raise_error(L, "error removing holiday dates from thermostats");
    return 0;
}
