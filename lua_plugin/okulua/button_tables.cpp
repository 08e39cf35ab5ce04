// The tables of alerts, buttons and wall displays.
#include "core/devices.h"
#include "core/log.h"
#include "core/thermostats.h"
#include "okulua/device_features.h"
#include "okulua/unit_tables.h"
#include "protocol/client/buttons.h"
#include "protocol/payloads/switch_action.h"

// Slots 1 and 10 share the hint "Middle", and the long-press flag tells them apart.
constexpr size_t LONG_PRESS_SLOT = 10;

// By slot of the button device, counted from 1.
static constexpr const char *button_position_hint[] = {"Unknown",     "Middle", "RightTop",   "Right",
                                                       "RightBottom", "Bottom", "LeftBottom", "Left",
                                                       "LeftTop",     "Top",    "Middle"};

// The last destination decides.
static bool acts_on_templates(const switch_action_config &config)
{
    bool templates = false;
    for (const uint16_t id : config.destination_ids()) {
        // A zero is an empty place and has no say, so a list without destinations gives false and
        // is shown under the unit's key.
        if (id == 0)
            continue;
        const bool is_template = names_template(id);
        if (templates && !is_template)
            log_debug("Template found AND Non-Template");
        // A template followed by a device gives false, and a device followed by a template gives
        // true.
        templates = is_template;
    }
    return templates;
}

static void set_action_date(lua_State *L, const switch_action_config &config)
{
    const switch_action_settings &settings = config.settings;
    set_table(L, "date", 16, [&] {
        set_active_period(L, settings.startminuteday, settings.endminuteday, start_date_of(config),
                          end_date_of(config));
        // The sun values are passed on as stored, without the fallbacks that set_or gives to some
        // other settings.
        set_integer(L, "sunupbeginrelativeto", config.sun.sunupbeginrelativeto);
        set_integer(L, "sunupendrelativeto", config.sun.sunupendrelativeto);
        set_integer(L, "sundownbeginrelativeto", config.sun.sundownbeginrelativeto);
        set_integer(L, "sundownendrelativeto", config.sun.sundownendrelativeto);
        set_integer(L, "sunupbeginvalue", config.sun.sunupbeginvalue);
        set_integer(L, "sunupendvalue", config.sun.sunupendvalue);
        set_integer(L, "sundownbeginvalue", config.sun.sundownbeginvalue);
        set_integer(L, "sundownendvalue", config.sun.sundownendvalue);
    });
}

// Keeps the mark of an unset value away from Lua: an unset switchMode shows as ACTIVE_NEVER, an
// unset timeout as 0.
static uint32_t set_or(uint32_t value, uint32_t fallback) { return value == ACTION_SETTING_UNSET ? fallback : value; }

static void set_shared_action_keys(lua_State *L, const switch_action_config &config, bool with_children)
{
    set_integer(L, "switchMode", set_or(config.settings.switchMode, ACTIVE_NEVER));
    set_action_date(L, config);
    // This is the stored count, while the list below leaves out zero ids, so the list can be
    // shorter. Without children the count is 0 and the list stays empty.
    set_integer(L, "childrenCount", with_children ? config.childrenCount : 0);
    set_table(L, "childrenids", [&] {
        for (const uint16_t id : config.destination_ids())
            if (with_children && id != 0)
                append_integer(L, id);
    });
}

// The one stored configuration is shown twice; the destinations go under the key that fits them.
static void set_action_configs(lua_State *L, const switch_action_config &config, const char *unit_key)
{
    // Decided once and passed negated to the first table and plain to the second, so the
    // destinations appear in just one of them.
    const bool templates = acts_on_templates(config);
    // The 7 matches the three keys set here plus the four shared ones; the template table has only
    // the shared four.
    set_table(L, unit_key, 7, [&] {
        set_integer(L, "switchToState", set_or(config.settings.switchToState, SWITCH_ON));
        set_integer(L, "switchAction", config.settings.switchAction);
        set_integer(L, "switchActionTimeout", set_or(config.settings.switchActionTimeout, 0));
        set_shared_action_keys(L, config, !templates);
    });
    set_table(L, "templateactionconfig", 4, [&] { set_shared_action_keys(L, config, templates); });
}

static void push_event_state(lua_State *L, const action_unit_record *unit, table_form form)
{
    // Leaves the table on the stack for the caller to extend. The sizes match a button's finished
    // table, with the keys that lua_push_button_table adds: 3 when compact, otherwise 8.
    luarest_newtable(L, form.compact ? 3 : 8);
    set_integer(L, "state", unit->state);
    set_integer(L, "LastStateChange", unit->last_event_time);
    if (!form.compact)
        set_integer(L, "ID", unit->id);
}

bool lua_push_button_table(lua_State *L, const button_record *unit, table_form form)
{
    const zelbutton_record *owner = owner_of_button(unit->id);
    push_event_state(L, unit, form);
    // A button without an owner shows 0.
    set_integer(L, "ZELButtonID", owner ? owner->id.get() : 0);
    if (form.compact)
        return true;

    // The slot is the index plus 1, so an id at index 0 gives slot 1, "Middle". The search runs
    // downwards and ends at 0, "Unknown", when nothing matches or there is no owner. An id of 0 is
    // not searched for, as it would match an empty place. The hints cover slots 0 to 10, so an
    // owner may not have more than ten places.
    size_t slot = owner && owner->has_sub_buttons && unit->id != 0 ? std::size(owner->sub_button_ids) : 0;
    while (slot > 0 && owner->sub_button_ids[slot - 1] != unit->id)
        slot--;
    set_integer(L, "TriggerIsLongPressed", slot == LONG_PRESS_SLOT);
    set_text(L, "PositionHint", button_position_hint[slot]);
    set_action_configs(L, unit->config, "switchactionconfig");
    return true;
}

bool lua_push_alert_table(lua_State *L, const alert_record *unit, table_form form)
{
    // Looked up before anything is pushed, so a false result leaves the stack as it was.
    const device_record *device = okue_list_get_device_by_id(unit->id);
    if (!device)
        return false;
    push_event_state(L, unit, form);
    if (form.compact)
        return true;

    set_action_configs(L, unit->config, "alertswitchconfig");
    // The key exists only when there is at least one pair. The loop goes on from the pair found
    // here, so the first one is not lost.
    if (const hkr_window_sensor_record *pair = next_window_thermostat(device, nullptr))
        set_table(L, "HKRsWithWindowSensor", [&] {
            for (; pair; pair = next_window_thermostat(device, pair))
                append_text(L, pair->thermostat);
        });
    return true;
}

// Unlike all the other tables, this one holds its numbers as floats.
static void set_widget(lua_State *L, const buttonwidgets_record *widget)
{
    set_number(L, "id", widget->id);
    set_number(L, "screen", widget->screen);
    set_number(L, "featuretype", float(widget->mode));
    set_number(L, "position", float(widget->position));
    set_text(L, "name", widget->name);
    // Only the counted part of each array is shown, since the places after it hold no valid entry.
    set_table(L, "childrenids", [&] {
        for (const uint16_t item : first_of(widget->items, widget->item_count))
            append_number(L, item);
    });
    set_table(L, "childrenidentifier", [&] {
        for (const uid_text &uid : first_of(widget->uids, widget->uid_count))
            append_text(L, uid);
    });
    // This nested value goes in as an integer, unlike the widget's own numbers.
    set_table(L, "featureconfig", 1, [&] { set_integer(L, "switchbackafterseconds", widget->toggle_back_time); });
}

// Pushes exactly one table, empty for a display without widgets. Both callers build on that: one
// stores it in a field, the other returns it to Lua.
static void lua_push_screenconfig_table(lua_State *L, const zelbutton_record *display)
{
    lua_newtable(L);
    for (const buttonwidgets_record *widget : widget_list(display->id))
        append_table(L, [&] { set_widget(L, widget); });
}

bool lua_push_zelbutton_table(lua_State *L, const zelbutton_record *buttons, table_form)
{
    // Without sub-buttons nothing is pushed. The form is ignored, so a compact request gets the
    // full table too.
    if (!buttons->has_sub_buttons)
        return false;
    const device_record *device = okue_list_get_device_by_id(buttons->id);

    luarest_newtable(L, 8);
    set_integer(L, "ID", buttons->id);
    // The key is missing, and not 0, when the display has no humidity record.
    if (const humidity_record *humidity = okue_list_get_humidity_by_id(buttons->id))
        set_integer(L, "Humidity", humidity->percent);
    // An id whose button record cannot be found is left out, so the list holds only buttons that
    // can be looked up.
    set_table(L, "subbuttonids", [&] {
        for (const uint16_t id : buttons->sub_button_ids)
            if (id != 0 && okue_list_get_button_by_id(id))
                append_integer(L, id);
    });
    lua_push_screenconfig_table(L, buttons);
    // Takes the screen table off the stack and puts it into the outer table, which lies just below
    // it.
    lua_setfield(L, -2, "ScreenConfig");
    set_number(L, "hasWidgetV2Support", float(is_zelbutton_widgetv2_supported_device(device)));
    set_number(L, "hasWidgetV3Support", float(is_zelbutton_widgetv3_supported_device(device)));
    set_integer(L, "DefaultScreen", buttons->default_screen);
    set_integer(L, "tempChartState", buttons->temperature_chart);
    return true;
}

int pGetZELButtonScreenConfig(lua_State *L)
{
    // Lua gets one result in either case: the list of widgets, or nil when no button with
    // sub-buttons has that id.
    if (const zelbutton_record *display = button_with_sub_buttons(okulua_get_device_id_arg(L, 1)))
        lua_push_screenconfig_table(L, display);
    else
        lua_pushnil(L);
    return 1;
}
