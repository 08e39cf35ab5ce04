// The kinds of unit, with their getters, their lists and their place in a device table.
#include "core/statistics_request.h"
#include "okulua/device_order.h"
#include "okulua/thermostat_table.h"
#include "okulua/unit_tables.h"

namespace {

enum kind_rule : uint8_t {
    LIST_NEEDS_DEVICE = 1, // a unit without a device record is not listed; otherwise it comes first
    GETTER_NEEDS_INIT = 2,
    LIST_NEEDS_INIT = 4,
    NOT_IN_COMPACT_DEVICE = 8,
};

struct unit_kind {
    const char *key; // in a device table
    uint8_t rules;
    bool (*push)(lua_State *, uint32_t id, table_form);
    const void *(*next)(const void *previous, uint32_t *id);
};

template <auto by_id, auto next, auto build> constexpr unit_kind kind(const char *key, uint8_t rules = 0)
{
    using record_pointer = decltype(by_id(0));
    return {key, rules,
            [](lua_State *L, uint32_t id, table_form form) {
                const record_pointer record = by_id(id);
                return record && build(L, record, form);
            },
            [](const void *previous, uint32_t *id) -> const void * {
                const record_pointer record = next(static_cast<record_pointer>(previous));
                *id = record ? record->id.get() : 0;
                return record;
            }};
}
#define KIND(list, build, ...) kind<okue_list_get_##list##_by_id, okue_list_get_next_##list, build>(__VA_ARGS__)

const group_record *next_group(const group_record *previous)
{
    const group_record *end = global_data.groups + GROUP_TABLE_SIZE;
    const group_record *group = std::find_if(previous ? previous + 1 : global_data.groups, end,
                                             [](const group_record &each) { return each.in_use; });
    return group != end ? group : nullptr;
}

bool push_thermostat(lua_State *L, const hkr_record *unit, table_form form)
{
    lua_push_hkr(L, unit, form.compact);
    return true;
}

constexpr uint8_t NEEDS_INIT = GETTER_NEEDS_INIT | LIST_NEEDS_INIT;
constexpr unit_kind HKR = KIND(hkr, push_thermostat, "HKR", LIST_NEEDS_DEVICE | NEEDS_INIT);
constexpr unit_kind MULTIMETER = KIND(multimeter, lua_push_multimeter_table, "Multimeter", LIST_NEEDS_DEVICE);
constexpr unit_kind SMARTMETER =
    KIND(smartmeter, lua_push_smartmeter_table, "Smartmeter", LIST_NEEDS_DEVICE | GETTER_NEEDS_INIT);
constexpr unit_kind ALERT = KIND(alert, lua_push_alert_table, "Alert", LIST_NEEDS_DEVICE);
constexpr unit_kind BLIND = KIND(blind, lua_push_blind, "Blind", LIST_NEEDS_DEVICE);
constexpr unit_kind TEMPERATURE = KIND(temperature, lua_push_temperature, "Temperature");
constexpr unit_kind HUMIDITY = KIND(humidity, lua_push_humidity_table, "Humidity");
constexpr unit_kind ILLUMINANCE = KIND(illuminance, lua_push_illuminance_table, "Illuminance");
constexpr unit_kind ETSI_UNIT = KIND(etsiUnit, lua_push_etsiunit_table, "ETSIUnit");
constexpr unit_kind BUTTON = KIND(button, lua_push_button_table, "Button");
constexpr unit_kind ON_OFF = KIND(simpleonoff, lua_push_simpleonoff, "SimpleOnOff");
constexpr unit_kind LEVEL = KIND(level_control, lua_push_levelcontrol_table, "LevelControl");
constexpr unit_kind COLOR = KIND(color_control, lua_push_color_control, "ColorControl");
constexpr unit_kind GROUP = kind<okue_list_get_group_by_id, next_group, lua_push_group>("Group", LIST_NEEDS_DEVICE);
constexpr unit_kind ETSI_DEVICE = KIND(etsiModule, lua_push_etsidevice_table, "ETSIDevice", NOT_IN_COMPACT_DEVICE);
constexpr unit_kind SWITCH = KIND(switch, lua_push_switch_table, "Switch", NEEDS_INIT | NOT_IN_COMPACT_DEVICE);
constexpr unit_kind MICROPHONE =
    KIND(micro, lua_push_microphone_table, "Microphone", LIST_NEEDS_DEVICE | NEEDS_INIT | NOT_IN_COMPACT_DEVICE);
constexpr unit_kind ZEL_BUTTON = KIND(zelbutton, lua_push_zelbutton_table, "ZELButton", NOT_IN_COMPACT_DEVICE);

constexpr const unit_kind *DEVICE_TABLE_ORDER[] = {
    &HKR,    &MULTIMETER, &SMARTMETER, &ALERT, &BLIND, &TEMPERATURE, &HUMIDITY, &ILLUMINANCE, &ETSI_UNIT,
    &BUTTON, &ON_OFF,     &LEVEL,      &COLOR, &GROUP, &ETSI_DEVICE, &SWITCH,   &MICROPHONE,  &ZEL_BUTTON};

int get_unit(lua_State *L, const unit_kind &of)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return (client_initialised() || !(of.rules & GETTER_NEEDS_INIT)) && of.push(L, id, {});
}

int list_units(lua_State *L, const unit_kind &of)
{
    if (!client_initialised() && (of.rules & LIST_NEEDS_INIT))
        return 0;
    uint32_t id;
    uint32_t count = 0;
    for (const void *record = of.next(nullptr, &id); record; record = of.next(record, &id))
        count++;
    lua_createtable(L, int(count), 0);
    if (count == 0)
        return 1;
    auto *entries = call_alloc<unit_sort_entry>(count);
    if (!entries)
        return 0;

    uint32_t filled = 0;
    for (const void *record = of.next(nullptr, &id); record && filled < count; record = of.next(record, &id))
        if (const device_record *device = okue_list_get_device_by_id(id); device || !(of.rules & LIST_NEEDS_DEVICE))
            entries[filled++] = {.id = id, .sort_index = oku_list_get_sortindex(device)};
    for (const unit_sort_entry &entry : std::span(okulua_sort_units_by_sortindex(entries, filled), filled))
        if (of.push(L, entry.id, {}))
            append_value(L);
    return 1;
}

} // namespace

void set_unit_tables(lua_State *L, const device_record *device, bool compact, bool refresh)
{
    for (const unit_kind *of : DEVICE_TABLE_ORDER) {
        if ((compact && (of->rules & NOT_IN_COMPACT_DEVICE)) || !of->push(L, device->id, {compact, true}))
            continue;
        lua_setfield(L, -2, of->key);
        if (refresh && of == &MULTIMETER)
            okulua_socket_send_refresh(device->id, REFRESH_READINGS);
    }
}

#define GETTER_AND_LIST(name, of) \
    int pGet##name(lua_State *L) { return get_unit(L, of); } \
    int pGet##name##List(lua_State *L) { return list_units(L, of); }
// clang-format off
GETTER_AND_LIST(HKR, HKR)
GETTER_AND_LIST(Smartmeter, SMARTMETER)
GETTER_AND_LIST(Alert, ALERT)
GETTER_AND_LIST(Blind, BLIND)
GETTER_AND_LIST(Temperature, TEMPERATURE)
GETTER_AND_LIST(Humidity, HUMIDITY)
GETTER_AND_LIST(Illuminance, ILLUMINANCE)
GETTER_AND_LIST(ETSIUnit, ETSI_UNIT)
GETTER_AND_LIST(Button, BUTTON)
GETTER_AND_LIST(SimpleOnOff, ON_OFF)
GETTER_AND_LIST(LevelControl, LEVEL)
GETTER_AND_LIST(ColorControl, COLOR)
GETTER_AND_LIST(ETSIDevice, ETSI_DEVICE)
GETTER_AND_LIST(Switch, SWITCH)
GETTER_AND_LIST(Microphone, MICROPHONE)
GETTER_AND_LIST(ZELButton, ZEL_BUTTON)

int pGetMultimeterWithoutRefresh(lua_State *L) { return get_unit(L, MULTIMETER); }
// clang-format on
int pGetMultimeterList(lua_State *L) { return list_units(L, MULTIMETER); }
int pGetGroup(lua_State *L) { return global_data.groups ? get_unit(L, GROUP) : 0; }
int pGetGroupList(lua_State *L) { return global_data.groups ? list_units(L, GROUP) : 0; }
