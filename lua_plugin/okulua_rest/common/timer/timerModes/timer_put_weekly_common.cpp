// The weekly timer of switches, blinds and thermostats.
#include "okulua_rest/common/timer/timer_steps.h"

constexpr size_t THERMOSTAT_ENTRIES_PER_DAY = 8;

static constexpr named<uint32_t> BLIND_ACTIONS[] = {{"moveUp", TIMER_ACTION_OFF}, {"moveDown", TIMER_ACTION_ON}};
static constexpr named<uint32_t> PRESETS[] = {{"reduced", TIMER_ACTION_OFF}, {"comfort", TIMER_ACTION_ON}};

static rest_result check_count(lua_State *L, size_t count, bool thermostat)
{
    if (thermostat && count > MAX_THERMOSTAT_ENTRIES)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "weekly[]",
                                   "too many items in timer.weekly, up to 56 are allowed for thermostats");
    if (count > MAX_WEEKLY_ENTRIES)
        return luarest_appendError(L, REST_ERR_TOO_MANY, "weekly[]",
                                   "too many items in timer.weekly, up to 140 are allowed");
    if (thermostat && count % 2 != 0 && count != 1)
        return luarest_appendError(
            L, REST_ERR_INCONSISTENT, "weekly[]",
            "please provide either one item or an even amount of items in timer.weekly for thermostats");
    if (!thermostat && (count % 2 != 0 || count == 0))
        return luarest_appendError(L, REST_ERR_INCONSISTENT, "weekly[]",
                                   "please provide an even amount of items in timer.weekly (at least two)");
    return REST_OK;
}

static rest_result read_named_action(lua_State *L, const char *key, const named<uint32_t> (&names)[2], uint32_t *action)
{
    char name[10];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, key));
    const auto found = value_of_prefix(names, name);
    if (!found)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "no valid timer.weekly.%s found", key);
    *action = *found;
    return REST_OK;
}

static rest_result read_action(lua_State *L, weekly_kind kind, uint32_t *action)
{
    if (kind == WEEKLY_BLIND)
        return read_named_action(L, "blind", BLIND_ACTIONS, action);
    if (kind == WEEKLY_THERMOSTAT)
        return read_named_action(L, "temperaturePreset", PRESETS, action);
    if (kind != WEEKLY_ON_OFF)
        return luarest_appendError(L, REST_ERR_INTERNAL, "weeklyAction", "no valid timer.weekly action found");

    bool on;
    REST_TRY(luarest_get_bool_from_table(L, REQUIRED, -1, &on, "onOff"));
    *action = on;
    return REST_OK;
}

static rest_result read_items(lua_State *L, weekly_kind kind, bool thermostat, std::span<timer_item> items)
{
    for (size_t i = 0; i < items.size(); i++) {
        const rest_result read = with_element(L, -1, i + 1, [&] {
            rest_result result = read_action(L, kind, &items[i].action);
            result |= read_week_time(L, TIMER_WEEKLY, thermostat, &items[i].time);
            return result;
        });
        if (read == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, "weekly[]", "timer.weekly not valid");
        REST_TRY(read);
    }
    return REST_OK;
}

static rest_result check_sequence(lua_State *L, std::span<const timer_item> sorted, bool thermostat)
{
    if (thermostat && sorted.size() == 1 && sorted[0].action != TIMER_ACTION_ON)
        return luarest_appendError(
            L, REST_ERR_INVALID_CONFIG, "weekly[0].temperaturePreset",
            "timer.weekly.temperaturePreset has to be set to comfort when setting only one item");

    size_t on_this_day = 1;
    for (size_t i = 1; i < sorted.size(); i++) {
        const timer_item &item = sorted[i];
        const timer_item &previous = sorted[i - 1];
        if (item.time == previous.time)
            return luarest_appendError(L, REST_ERR_ALREADY_EXISTS, "weekly[].time", "timer.weekly.time duplicate %d",
                                       int(item.time));
        on_this_day = item.time / MINUTES_PER_DAY == previous.time / MINUTES_PER_DAY ? on_this_day + 1 : 1;
        if (thermostat && on_this_day > THERMOSTAT_ENTRIES_PER_DAY)
            return luarest_appendError(L, REST_ERR_TOO_MANY, "weekly[].time",
                                       "timer.weekly.time only up to 8 time entries per day are allowed");
        if (item.action == previous.action)
            return luarest_appendError(L, REST_ERR_INCONSISTENT, "weekly[].action",
                                       "timer.weekly action is not allowed to repeat in subsequent items, e.g. set it "
                                       "to [0]off->[1]on->[2]off..., error at index #%zu",
                                       i);
    }
    return REST_OK;
}

rest_result put_configuration_timer_weekly(lua_State *L, const timer_target &target, bool enable)
{
    const bool thermostat = REST_device_is_thermostat(target.device);
    const size_t count = lua_objlen(L, -1);
    REST_TRY(check_count(L, count, thermostat));
    timer_item *room = new_timer_items(L, count, "weeklyItemList", "weekly");
    if (!room)
        return REST_ERR_INTERNAL;

    const std::span items(room, count);
    REST_TRY(read_items(L, target.kind, thermostat, items));
    sort_timer_items(items);
    REST_TRY(check_sequence(L, items, thermostat));
    return send_timer_items(L, target, enable, TIMER_WEEKLY, items, "timer weekly");
}

bool get_timer_weekly_kernel(lua_State *L, timer_entry entry, weekly_kind kind)
{
    if (entry.is_placeholder())
        return false;
    set_integer(L, "time", rest_week_time(entry));
    if (kind == WEEKLY_ON_OFF)
        set_bool(L, "onOff", entry.action() == TIMER_ACTION_ON);
    else if (kind == WEEKLY_BLIND)
        set_text(L, "blind", text_of(BLIND_ACTIONS, entry.action()));
    else if (kind == WEEKLY_THERMOSTAT)
        set_text(L, "temperaturePreset", text_of(PRESETS, entry.action()));
    return true;
}

bool set_timer_weekly(lua_State *L, std::span<const timer_entry> entries, weekly_kind kind)
{
    size_t shown = 0;
    set_list(L, "weekly", [&] {
        for (; shown < entries.size() && !entries[shown].is_placeholder(); shown++)
            append_table(L, [&] { get_timer_weekly_kernel(L, entries[shown], kind); });
    });
    return shown == entries.size();
}

bool is_config_valid_timer_weekly(lua_State *L, uint32_t count, bool is_thermostat)
{
    if (count >= (is_thermostat ? 1 : 2))
        return true;
    luarest_appendError(L, REST_ERR_MISSING, "weekly[]", "no valid %stimer config set for chosen timerMode",
                        is_thermostat ? "thermostat weekly " : "");
    return false;
}
