// Commands for wall displays. The service cannot remove a single widget, so a screen is cleared and
// the widgets that stay are sent again.
#include "okulua/command.h"
#include "protocol/client/buttons.h"
#include "protocol/payloads/widget.h"

#include <cstdio>

constexpr uint32_t HIGHEST_WIDGET_TYPE = 100;

// Null when the device is no wall display.
static const device_record *display_of(uint32_t id)
{
    const device_record *device = okue_list_get_zelbutton_by_id(id) ? okue_list_get_device_by_id(id) : nullptr;
    return device && device->is_wall_display() ? device : nullptr;
}

static const device_record *require_display(lua_State *L, uint32_t id, const char *complaint)
{
    const device_record *display = display_of(id);
    if (!display)
        raise_error(L, "%s %d", complaint, int(id));
    return display;
}

static void check_below(lua_State *L, uint32_t value, uint32_t limit, const char *complaint)
{
    if (value >= limit)
        raise_error(L, "%s %d", complaint, int(value));
}

static void send_step(lua_State *L, const device_record *display, screen_step step, uint8_t screen = 0)
{
    require_sent(L, send_command(display, CMD_SCREEN_CONFIG, screen_config_payload{step, screen}));
}

static void send_widget(lua_State *L, const device_record *display, const screen_widget_payload &widget)
{
    require_sent(L, send_bytes(display, CMD_SCREEN_WIDGET, &widget, widget.length()));
}

static uid_text decimal(int32_t number)
{
    char digits[sizeof(uid_text)];
    snprintf(digits, sizeof digits, "%d", number);
    return digits;
}

static uid_text stored_item(const buttonwidgets_record *widget, size_t index)
{
    if (widget_lists_bands(widget->mode)) // stored from 1, but sent from 0
        return decimal(std::max(widget->items[index] - 1, 0));
    if (widget_lists_numbers(widget->mode))
        return decimal(widget->items[index]);
    if (widget->mode == WIDGET_TRIGGER) {
        const bool exists =
            index < std::size(widget->uids) && okue_list_get_trigger_by_ident(widget->uids[index].terminated());
        return exists ? widget->uids[index].view() : "";
    }
    const device_record *device = okue_list_get_device_by_id(widget->items[index]);
    return device ? device->ain.view() : "";
}

// Clears the screen and sends again the widgets that leave `position` free.
static void free_position(lua_State *L, const device_record *display, uint8_t screen, uint32_t position)
{
    send_step(L, display, SCREEN_CLEAR, screen);
    for (const buttonwidgets_record *widget : widget_list(display->id)) {
        if (widget->screen != screen || positions_overlap(widget->position, position))
            continue;
        screen_widget_payload payload{.screen = screen,
                                      .toggle_back_time = widget->toggle_back_time,
                                      .position = widget->position,
                                      .mode = widget->mode,
                                      .name = widget->name.view()};
        for (; payload.count < first_of(widget->items, widget->item_count).size(); payload.count++)
            payload.items[payload.count] = stored_item(widget, payload.count);
        send_widget(L, display, payload);
    }
}

static void finish(lua_State *L, const device_record *display, uint8_t screen, bool was_cleared)
{
    if (was_cleared && okue_list_get_zelbutton_by_id(display->id)->default_screen == screen)
        send_step(L, display, SCREEN_SET_DEFAULT, screen);
    send_step(L, display, SCREEN_FINISH, screen);
}

template <class Test> static bool has_widget(const device_record *display, uint8_t screen, Test at_position)
{
    const widget_list widgets(display->id);
    return std::any_of(widgets.begin(), widgets.end(), [&](const buttonwidgets_record *widget) {
        return widget->screen == screen && at_position(widget->position);
    });
}

int pSetZELButtonTempChartState(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t state = check_integer(L, 2);
    check_below(L, state, 2, "ungueltiger state");
    send_step(L, require_display(L, id, "ungueltige Device-ID"), state ? SCREEN_CHART_ON : SCREEN_CHART_OFF);
    return 0;
}

int pSetZELButtonDefaultScreen(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t screen = check_integer(L, 2);
    check_below(L, screen, SCREEN_COUNT, "ungueltiger screen");
    const device_record *display = require_display(L, id, "ungueltige Device-ID");
    send_step(L, display, SCREEN_SET_DEFAULT, screen);
    send_step(L, display, SCREEN_FINISH, screen);
    return 0;
}

int pDeleteZELButtonScreenConfig(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t screen = check_integer(L, 2);
    check_below(L, screen, SCREEN_COUNT, "ungueltiger screen");
    const device_record *display = require_display(L, id, "ungueltiges Device/Device-ID");
    if (lua_gettop(L) < 3) {
        send_step(L, display, screen == TEMPERATURE_SCREEN ? SCREEN_CLEAR_TEMPERATURE : SCREEN_CLEAR, screen);
        send_step(L, display, SCREEN_FINISH, screen);
        return 0;
    }

    const uint32_t position = check_integer(L, 3);
    check_below(L, position, POSITION_COUNT, "ungueltige position");
    const bool taken = has_widget(display, screen, [&](uint32_t other) { return other == position; });
    if (taken)
        free_position(L, display, screen, position);
    finish(L, display, screen, taken);
    return 0;
}

static screen_widget_payload *read_items(lua_State *L, int list, uint32_t mode)
{
    const size_t count = check_device_count(L, list);
    if (count == 0 && !widget_lists_numbers(mode) && !widget_lists_nothing(mode))
        raise_error(L, "ungueltiger devicecount %d", 0);

    auto *payload = static_cast<screen_widget_payload *>(new_payload(L, sizeof(screen_widget_payload)));
    for (; payload->count < count; payload->count++, lua_pop(L, 1)) {
        lua_rawgeti(L, list, payload->count + 1);
        uid_text &item = payload->items[payload->count];
        if (lua_type(L, -1) == LUA_TSTRING)
            item = lua_tostring(L, -1);
        else if (widget_lists_numbers(mode))
            item = decimal(cut_integer(L, -1));
        else
            item = require_listed_device(L, cut_integer(L, -1))->ain.view();
    }
    return payload;
}

int pSetZELButtonScreenConfig(lua_State *L)
{
    constexpr int ITEMS = 6, OPTIONS = 7;
    require_argument_count(L, {ITEMS, OPTIONS}, "parameter count error");
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t screen = check_integer(L, 2);
    const uint32_t position = check_integer(L, 3);
    const uint32_t mode = check_integer(L, 4);
    const char *name = luaL_checkstring(L, 5);
    const device_record *display = require_display(L, id, "ungueltiges Device/Device-ID");

    screen_widget_payload *widget = lua_istable(L, ITEMS) ? read_items(L, ITEMS, mode) : nullptr;
    uint32_t seconds = 0;
    if (lua_istable(L, OPTIONS))
        help_get_integer_from_table(L, true, OPTIONS, &seconds, "switchbackafterseconds");
    check_below(L, screen, SCREEN_COUNT, "ungueltiger screen");
    check_below(L, position, POSITION_COUNT, "ungueltige position");
    check_below(L, mode, HIGHEST_WIDGET_TYPE + 1, "ungueltiger featuretype");
    luaL_checktype(L, ITEMS, LUA_TTABLE); // else widgets would be removed for one that never comes

    const bool taken = has_widget(display, screen, [&](uint32_t other) { return positions_overlap(other, position); });
    if (taken)
        free_position(L, display, screen, position);
    widget->screen = screen;
    widget->toggle_back_time = seconds;
    widget->position = position;
    widget->mode = mode;
    widget->name = name;
    send_widget(L, display, *widget);
    finish(L, display, screen, taken);
    return 0;
}
