// Reading the widget interface.
#include "okulua_rest/common/choices.h"
#include "okulua_rest/units/interfaces/widget/widget.h"
#include "protocol/boxenv.h"

// The modes that can be placed, in the order in which their first candidate is met.
class mode_offers {
  public:
    explicit mode_offers(const device_record *display) : abilities(firmware_abilities(display) | NEEDS_GUEST_WIFI) {}

    bool can_show(const widget_mode_row &mode) const { return (mode.needs & ~abilities) == 0; }
    bool can_show(widget_mode mode) const { return can_show(*row_coded(WIDGET_MODES, mode)); }

    void add(widget_mode mode)
    {
        if (can_show(mode) && std::count(modes, modes + count, mode) == 0)
            modes[count++] = mode;
    }

    void append_names(lua_State *L) const
    {
        for (const widget_mode mode : std::span(modes, count))
            append_text(L, row_coded(WIDGET_MODES, mode)->name);
    }

  private:
    uint8_t abilities;
    size_t count = 0;
    widget_mode modes[std::size(WIDGET_MODES)];
};

static void offer_wifi(lua_State *L, mode_offers &offers)
{
    const wifi_flags wifi = set_wifi_configured_info(L);
    if (boxenv_config_is("WLAN_GUEST") && wifi.guest) {
        offers.add(WIDGET_GUEST_WIFI);
        offers.add(WIDGET_GUEST_WIFI_VIEWER);
    }
    if (!offers.can_show(WIDGET_MAIN_WIFI))
        return;
    set_list(L, "mainWifiBands", [&] {
        for (const auto &band : WIFI_BANDS) {
            if (!wifi.main[band.value] || !boxenv_config_is("WLAN"))
                continue;
            append_text(L, band.text);
            offers.add(WIDGET_MAIN_WIFI);
            offers.add(WIDGET_MAIN_WIFI_VIEWER);
        }
    });
}

// Fills the lists of candidate units in one walk over the units. The lists lie on the stack above the
// table on top until the walk is done.
static void set_unit_lists(lua_State *L, mode_offers &offers)
{
    const int table = lua_gettop(L);
    const widget_mode_row *listed[std::size(WIDGET_MODES)];
    int count = 0;
    for (const widget_mode_row &mode : WIDGET_MODES)
        if (mode.choices_key && offers.can_show(mode)) {
            listed[count++] = &mode;
            lua_newtable(L);
        }

    for (const device_record *unit : walk(REST_getcheck_next_unit)) {
        for (const widget_mode_row &mode : WIDGET_MODES)
            if (mode.takes_unit && mode.takes_unit(unit))
                offers.add(mode.code);
        for (int list = 0; list < count; list++)
            if (const int at = table + 1 + list; listed[list]->takes_unit(unit)) {
                push_text(L, unit->ain);
                lua_rawseti(L, at, int(lua_objlen(L, at)) + 1);
            }
    }
    while (count > 0)
        luarest_setList(L, table, listed[--count]->choices_key);
}

static void set_available_widgets(lua_State *L, const device_record *display)
{
    mode_offers offers(display);
    set_unit_lists(L, offers);
    if (set_template_choices(L, "templateUids"))
        offers.add(WIDGET_TEMPLATE);
    if (offers.can_show(WIDGET_TRIGGER) && set_trigger_choices(L, "triggerUids"))
        offers.add(WIDGET_TRIGGER);
    if (set_answering_machine_list(L, "telephoneAnsweringMachineUids"))
        offers.add(WIDGET_TAM);
    offer_wifi(L, offers);
    set_list(L, "widgetModes", [&] { offers.append_names(L); });
}

static void set_widget_items(lua_State *L, const buttonwidgets_record *widget)
{
    constexpr uint16_t HIGHEST_SHOWN_MACHINE = 5;
    if (widgetMode_has_destinationUids(widget->mode)) {
        set_list(L, "destinationUids", [&] {
            for (const uid_text &uid : first_of(widget->uids, widget->uid_count))
                append_text(L, uid);
        });
    } else if (widget_lists_bands(widget->mode)) {
        set_list(L, "mainWifiBands", [&] {
            for (const uint16_t code : first_of(widget->items, widget->uid_count))
                append_text(L, text_of(WIFI_BANDS, code - 1));
        });
    } else if (widget->mode == WIDGET_TAM && widget->items[0] <= HIGHEST_SHOWN_MACHINE) {
        const char uid[] = {'T', 'A', 'M', char('0' + widget->items[0]), '\0'};
        set_text(L, "telephoneAnsweringMachineUid", uid);
    }
}

static void set_widget(lua_State *L, const buttonwidgets_record *widget)
{
    static constexpr const char *SIZE_NAMES[] = {"quarter", "half", "full"};
    const position_row *position = row_coded(POSITIONS, widget->position);
    const widget_mode_row *mode = row_coded(WIDGET_MODES, widget->mode);
    set_text(L, "name", widget->name);
    set_text(L, "position", position ? position->name : "unknown");
    set_text(L, "widgetSize", position ? SIZE_NAMES[position->size] : "unknown");
    set_text(L, "widgetMode", mode ? mode->name : "unknown");
    if (widgetMode_has_toggleBackTime(widget->mode))
        set_integer(L, "toggleBackTime", widget->toggle_back_time);
    if (widget->uid_count != 0)
        set_widget_items(L, widget);
}

static void get_configuration_screenWidgets(lua_State *L, const named<uint8_t> &screen, const widget_list &widgets)
{
    set_list(L, screen.text, [&] {
        for (const buttonwidgets_record *widget : widgets)
            if (widget->screen == screen.value)
                append_table(L, [&] { set_widget(L, widget); });
    });
}

static void get_configuration_widgetInterface(lua_State *L, const unit_context &unit, const zelbutton_record *display)
{
    set_text(L, "defaultScreen", text_of(SCREENS, display->default_screen));
    set_bool(L, "temperatureChartEnabled", display->temperature_chart);
    set_checked_table(L, HERE, "availableWidgets", [&] { set_available_widgets(L, unit.device); });
    const widget_list widgets(unit.id());
    for (const auto &screen : SCREEN_KEYS)
        REST_BUILD(L, get_configuration_screenWidgets(L, screen, widgets));
}

void get_widgetInterface(lua_State *L, const unit_context &unit)
{
    const zelbutton_record *display = okue_list_get_zelbutton_by_id(unit.id());
    lua_newtable(L);
    set_interface_state(L, unit, display);
    if (display)
        REST_BUILD(L, get_configuration_widgetInterface(L, unit, display));
    lua_setfield(L, -2, "widgetInterface");
}
