// Reading one widget object of a request.
#include "okulua_rest/units/interfaces/widget/widget.h"
#include "protocol/boxenv.h"

constexpr uint32_t MAX_TOGGLE_BACK_TIME = 1440;
constexpr int QUARTER_NAME_CHARACTERS = 7;
constexpr int NAME_CHARACTERS = 15;

template <size_t N> static rest_result read_required(lua_State *L, char (&value)[N], const char *key)
{
    if (luarest_get_string_from_table(L, REQUIRED, -1, value, key) == REST_OK)
        return REST_OK;
    return luarest_appendError(L, REST_ERR_MISSING, key, "no valid %s for widget found", key);
}

static rest_result read_position(lua_State *L, screen_widget_payload *payload)
{
    char name[13];
    REST_TRY(read_required(L, name, "position"));
    const position_row *position = row_named(POSITIONS, name);
    if (!position)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "position", "'%s' is not a valid position", name);
    payload->position = position->code;
    return REST_OK;
}

static rest_result check_widget_name(lua_State *L, const char *name, int max_characters)
{
    const int characters = UTF8_strlen(name);
    if (characters < 0)
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, "name", "provided widget name has wrong format");
    if (characters == 0)
        return luarest_appendError(L, REST_ERR_TOO_SHORT, "name", "provided widget name is too short");
    if (characters > max_characters || strlen(name) >= sizeof buttonwidgets_record::name)
        return luarest_appendError(L, REST_ERR_TOO_LONG, "name", "provided widget name has too many characters");
    return REST_OK;
}

static rest_result read_name(lua_State *L, const widget_mode_row &mode, screen_widget_payload *payload)
{
    char start[sizeof payload->name];
    REST_TRY(read_required(L, start, "name"));
    payload->name = start;

    // Cut to any buffer, a name could end inside a character.
    lua_getfield(L, -1, "name");
    const rest_result result = check_widget_name(L, lua_isstring(L, -1) ? lua_tostring(L, -1) : "",
                                                 mode.size == QUARTER ? QUARTER_NAME_CHARACTERS : NAME_CHARACTERS);
    lua_pop(L, 1);
    return result;
}

static rest_result read_toggle_back_time(lua_State *L, screen_widget_payload *payload)
{
    uint32_t time = 0;
    luarest_get_uint32_t_from_table(L, OPTIONAL, -1, &time, "toggleBackTime");
    if (time > MAX_TOGGLE_BACK_TIME)
        return luarest_appendError(L, REST_ERR_OUT_OF_RANGE, "toggleBackTime",
                                   "toggleBackTime out of range (0 .. 1440)");
    payload->toggle_back_time = time;
    return REST_OK;
}

// A list of texts, each of which becomes an item of the payload.
struct item_list {
    const char *key;
    const char *item;
    const char *item_field;
    size_t longest;
    size_t text_size;
};

template <class Add> static rest_result read_items(lua_State *L, const item_list &list, Add add)
{
    const rest_result result = with_table(L, -1, list.key, [&] {
        const size_t count = lua_objlen(L, -1);
        if (count == 0)
            return luarest_appendError(L, REST_ERR_MISSING, list.key, "provide at least one %s", list.item);
        if (count > list.longest)
            return luarest_appendError(L, REST_ERR_TOO_MANY, list.key, "only up to %zu %s per widget are allowed",
                                       list.longest, list.key);
        for (size_t n = 1; n <= count; n++) {
            char item[sizeof(uid_text)];
            if (luarest_get_raw_string_from_table(L, -1, n, item, list.text_size) != REST_OK)
                return n == 1 ? luarest_appendError(L, REST_ERR_MISSING, list.key, "provide at least one %s for widget",
                                                    list.item)
                              : luarest_appendError(L, REST_ERR_INVALID_CONFIG, list.item_field, "%s is not valid",
                                                    list.item);
            REST_TRY(add(item));
        }
        return REST_OK;
    });
    return result == REST_ABSENT
               ? luarest_appendError(L, REST_ERR_MISSING, list.key, "%s for widget is not valid", list.key)
               : result;
}

static rest_result report_unknown_destination(lua_State *L, const char *uid, const char *kind)
{
    rest_log_error(HERE_AS("put_configuration_screenWidgets_destinationUids"),
                   "destinationUID %s does not belong to a valid %s", uid, kind);
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, "destinationUids[]",
                               "provided destinationUID %s does not belong to a valid %s", uid, kind);
}

static rest_result check_destination(lua_State *L, const widget_mode_row &mode, const char *uid)
{
    if (mode.code == WIDGET_TEMPLATE)
        return REST_device_is_template(okue_list_get_device_by_ain(uid))
                   ? REST_OK
                   : report_unknown_destination(L, uid, "template/scenario");
    if (mode.code == WIDGET_TRIGGER)
        return okue_list_get_trigger_by_ident(uid) ? REST_OK : report_unknown_destination(L, uid, "trigger");

    const device_record *unit = REST_getcheck_unit_by_ain(uid);
    if (!unit)
        return report_unknown_destination(L, uid, "unit");
    const bool is_palette = mode.code == WIDGET_HS_PALETTE || mode.code == WIDGET_TEMPERATURE_PALETTE;
    if (!mode.takes_unit(unit) || (is_palette && !REST_device_is_lamp(unit)))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "destinationUids[]",
                                   "unit '%s' is not valid in combination with widgetMode '%s'", uid, mode.name);
    return REST_OK;
}

static rest_result read_destinations(lua_State *L, const widget_mode_row &mode, screen_widget_payload *payload)
{
    static constexpr item_list LIST{"destinationUids", "destinationUid", "destinationUids[]",
                                    std::extent_v<decltype(buttonwidgets_record::uids)>, sizeof(uid_text)};
    return read_items(L, LIST, [&](const char *uid) {
        payload->items[payload->count++] = uid;
        return check_destination(L, mode, uid);
    });
}

static rest_result add_digit(screen_widget_payload *payload, uint32_t number)
{
    const char digit[] = {char('0' + number), '\0'};
    payload->items[payload->count++] = digit;
    return REST_OK;
}

static rest_result read_answering_machine(lua_State *L, screen_widget_payload *payload)
{
    char uid[sizeof "TAM0"];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, uid, "telephoneAnsweringMachineUid"));
    const tam_flags configured = set_tam_configured_info(L);
    if (const auto number = value_of(ANSWERING_MACHINES, uid); number && configured[*number])
        return add_digit(payload, *number);
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, "telephoneAnsweringMachineUid", "'%s' is not a valid tamUID",
                               uid);
}

static rest_result read_bands(lua_State *L, const wifi_flags &wifi, screen_widget_payload *payload)
{
    static constexpr item_list LIST{"mainWifiBands", "mainWifiBand", "mainWifiBands",
                                    std::extent_v<decltype(buttonwidgets_record::items)>, sizeof "triband"};
    return read_items(L, LIST, [&](const char *name) {
        if (const auto band = value_of(WIFI_BANDS, name); band && wifi.main[*band])
            return add_digit(payload, *band);
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "mainWifiBands", "'%s' is not a valid mainWifiBand",
                                   name);
    });
}

rest_result read_widget(lua_State *L, const device_record *display, screen_widget_payload *payload)
{
    char name[24];
    REST_TRY(read_required(L, name, "widgetMode"));
    const wifi_flags wifi = set_wifi_configured_info(L);
    const widget_mode_row *mode = row_named(WIDGET_MODES, name);
    if (!mode || (mode->needs & ~(firmware_abilities(display) | (wifi.guest ? NEEDS_GUEST_WIFI : 0))))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "widgetMode", "'%s' is not a valid widgetMode ", name);
    payload->mode = mode->code;

    rest_result result = read_position(L, payload);
    result |= read_name(L, *mode, payload);
    if (widgetMode_has_toggleBackTime(mode->code))
        result |= read_toggle_back_time(L, payload);
    if (widgetMode_has_destinationUids(mode->code))
        result |= read_destinations(L, *mode, payload);
    if (mode->code == WIDGET_TAM)
        result |= read_answering_machine(L, payload);
    if (widget_lists_bands(mode->code))
        result |= read_bands(L, wifi, payload);
    return result;
}
