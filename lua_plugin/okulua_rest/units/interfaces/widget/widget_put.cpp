// Writing the widget interface. A screen is checked whole before any of its commands is sent.
#include "okulua_rest/units/interfaces/widget/widget.h"

constexpr size_t MAX_WIDGETS = 4;

using widget_payloads = std::span<screen_widget_payload>;

struct display_state {
    const device_record *device;
    uint8_t default_screen;
    widget_list stored;
    bool has_widgets[SCREEN_COUNT];
};

static bool send_step(const display_state &display, screen_step step, uint8_t screen = 0)
{
    return send_command(display.device->id, CMD_SCREEN_CONFIG, screen_config_payload{step, screen});
}

static rest_result send_screenConfig_defaultScreen(lua_State *L, const display_state &display, uint8_t screen)
{
    return send_step(display, SCREEN_SET_DEFAULT, screen)
               ? REST_OK
               : luarest_appendError(L, REST_ERR_INTERNAL, "defaultScreen", "send defaultscreen #%d error", screen);
}

static rest_result send_screen(lua_State *L, const display_state &display, uint8_t screen, widget_payloads widgets)
{
    if (!send_step(display, SCREEN_CLEAR, screen))
        return luarest_appendError(L, REST_ERR_INTERNAL, "screenWidgets[]",
                                   "send delete screen widget payload failed on screen #%d", screen);
    for (screen_widget_payload &widget : widgets) {
        widget.screen = screen;
        REST_TRY(report_sent(L, send_bytes(display.device->id, CMD_SCREEN_WIDGET, &widget, widget.length()),
                             "screenWidgets[]", "screen widget"));
    }
    if (widgets.empty() && display.default_screen == screen)
        REST_TRY(send_screenConfig_defaultScreen(L, display, TEMPERATURE_SCREEN));
    if (!send_step(display, SCREEN_FINISH, screen))
        return luarest_appendError(L, REST_ERR_INTERNAL, "screenWidgets[]",
                                   "send screen widget config finish failed on screen #%d", screen);
    return REST_OK;
}

static bool is_same(const screen_widget_payload &wanted, const buttonwidgets_record *stored)
{
    const auto uids = first_of(stored->uids, stored->uid_count);
    return wanted.position == stored->position && wanted.mode == stored->mode &&
           wanted.toggle_back_time == stored->toggle_back_time && wanted.name == stored->name &&
           std::equal(wanted.items, wanted.items + wanted.count, uids.begin(), uids.end());
}

static bool is_unchanged(const display_state &display, uint8_t screen, widget_payloads widgets)
{
    size_t matched = 0;
    for (const buttonwidgets_record *stored : display.stored) {
        if (stored->screen != screen)
            continue;
        if (std::none_of(widgets.begin(), widgets.end(),
                         [&](const screen_widget_payload &wanted) { return is_same(wanted, stored); }))
            return false;
        matched++;
    }
    return matched == widgets.size();
}

static rest_result check_layout(lua_State *L, widget_payloads widgets)
{
    const auto position = [](const screen_widget_payload &widget) { return row_coded(POSITIONS, widget.position); };
    for (auto first = widgets.begin(); first != widgets.end(); ++first)
        for (auto second = first + 1; second != widgets.end(); ++second)
            if (positions_overlap(first->position, second->position))
                return luarest_appendError(L, REST_ERR_CONFLICT, "position",
                                           "provided positions '%s' and '%s' for screen overlap",
                                           position(*first)->name, position(*second)->name);
    for (const screen_widget_payload &widget : widgets)
        if (const widget_mode_row *mode = row_coded(WIDGET_MODES, widget.mode); mode->size != position(widget)->size)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "position",
                                       "combination of position '%s' and widgetMode '%s' is not valid",
                                       position(widget)->name, mode->name);
    return REST_OK;
}

static rest_result put_configuration_screenWidgets(lua_State *L, display_state &display, uint8_t screen)
{
    const size_t count = lua_objlen(L, -1);
    display.has_widgets[screen] = count > 0;
    if (count == 0)
        return send_screen(L, display, screen, {});
    if (count > MAX_WIDGETS)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "screenWidgets",
                                   "only up to 4 widgets per screen are allowed");
    auto *payloads = call_alloc<screen_widget_payload>(count);
    if (!payloads)
        return luarest_appendError(L, REST_ERR_INTERNAL, "screenWidgets", "error getting mem for screenPayloads");

    for (size_t n = 1; n <= count; n++) {
        const rest_result result =
            with_element(L, -1, n, [&] { return read_widget(L, display.device, &payloads[n - 1]); });
        if (result == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "screenWidgets[]",
                                       "%d screenWidgets item %zu not valid", screen, n);
        REST_TRY(result);
    }
    if (is_unchanged(display, screen, {payloads, count}))
        return REST_OK;
    REST_TRY(check_layout(L, {payloads, count}));
    return send_screen(L, display, screen, {payloads, count});
}

static rest_result put_configuration_temperatureChartEnabled(lua_State *L, const display_state &display)
{
    bool enabled;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "temperatureChartEnabled") != REST_OK)
        return REST_OK;
    return report_sent(L, send_step(display, enabled ? SCREEN_CHART_ON : SCREEN_CHART_OFF), "temperatureChartEnabled",
                       "widget");
}

static rest_result put_default_screen(lua_State *L, const display_state &display)
{
    char name[12];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, "defaultScreen") != REST_OK)
        return REST_OK;
    const auto screen = value_of(SCREENS, name);
    if (!screen)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "defaultScreen",
                                   "'%s' is not a valid widgetInterface.defaultScreen", name);
    if (screen != TEMPERATURE_SCREEN && !display.has_widgets[*screen])
        return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "defaultScreen",
                                   "no widget found on provided defaultScreen, can't change defaultScreen");
    return send_screenConfig_defaultScreen(L, display, *screen);
}

rest_result put_widgetInterface(lua_State *L, const unit_context &unit)
{
    if (!unit.configuration || unit.is_group)
        return REST_OK;
    const zelbutton_record *record = okue_list_get_zelbutton_by_id(unit.id());
    if (!record)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "widgetInterface", "not a valid widget unit");
    if (!REST_device_is_widgetscreen(unit.device))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "widgetInterface", "not a valid widget unit (KHK!670)");

    display_state display{unit.device, record->default_screen, widget_list(unit.id())};
    for (const buttonwidgets_record *widget : display.stored)
        if (widget->screen < SCREEN_COUNT)
            display.has_widgets[widget->screen] = true;

    REST_TRY(put_configuration_temperatureChartEnabled(L, display));
    for (const auto &screen : SCREEN_KEYS)
        REST_TRY(
            with_table(L, -1, screen.text, [&] { return put_configuration_screenWidgets(L, display, screen.value); }));
    return put_default_screen(L, display);
}
