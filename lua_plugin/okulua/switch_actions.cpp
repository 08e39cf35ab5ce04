// Commands that tell an alert or a button what to act on, and when.
#include "core/devices.h"
#include "core/timers.h"
#include "okulua/command.h"
#include "protocol/payloads/switch_action.h"

#include <cmath>

constexpr int TEMPLATE_FORM_ARGUMENTS = 4;
constexpr int DEVICE_FORM_ARGUMENTS = 7;
constexpr uint32_t MAX_TIMEOUT_SECONDS = MINUTES_PER_WEEK * 60;

// The values that have a range, as wide as the caller gave them.
struct given_action {
    uint32_t mode;
    uint32_t state = SWITCH_ON;
    uint32_t duration = DURATION_PERMANENT;
    uint32_t timeout = 0;
    uint32_t start_minute = 0;
    uint32_t end_minute = 0;
};

struct action_unit {
    const device_record *device;
    const switch_action_config *config;
};

static action_unit require_action_unit(lua_State *L, uint32_t id)
{
    const device_record *device = okue_list_get_device_by_id(id);
    const action_unit_record *record = okue_list_get_button_by_id(id);
    if (!record)
        record = okue_list_get_alert_by_id(id);
    if (!device || !record)
        raise_error(L, "ungueltiges Device/Device-ID %d", int(id));
    return {device, &record->config};
}

static switch_action_payload *payload_with_destinations(lua_State *L, int list, bool templates)
{
    const size_t count = check_device_count(L, list);
    auto *payload = static_cast<switch_action_payload *>(new_payload(L, switch_action_payload::length_for(count)));
    payload->childrenCount = count;
    int element = 0;
    for (uid_text &slot : payload->destinations()) {
        lua_rawgeti(L, list, ++element);
        const int32_t id = check_integer(L, -1);
        lua_pop(L, 1);
        const device_record *device = require_listed_device(L, id);
        if (device_is_template(device) != templates)
            raise_error(L, templates ? "%d is no Template" : "%d is Template", id);
        slot = device->ain.view();
    }
    return payload;
}

// Minutes, with a sign or already as a 16-bit word: -32768 .. 65535 once rounded. The one exact reading is checked
// and sent; the host's own would lose the sign of "-0x8001".
static int16_t sun_value(lua_State *L, bool required, int index, const char *key)
{
    lua_getfield(L, index, key);
    const bool given = lua_isnumber(L, -1);
    const auto minutes = given ? exact_number(L, -1) : 0.0;
    lua_pop(L, 1);
    const double rounded = std::round(minutes.value_or(NAN));
    if (!(rounded >= INT16_MIN && rounded <= UINT16_MAX))
        raise_error(L, "%s out of range", key);
    if (!given && required)
        raise_error(L, "%s not present", key);
    return int16_t(uint16_t(int32_t(rounded)));
}

static void read_time_table(lua_State *L, int index, given_action *given, switch_action_payload *payload)
{
    luaL_checktype(L, index, LUA_TTABLE);
    bool required = true;
    const auto field = [&](const char *key) {
        uint32_t value = 0;
        help_get_integer_from_table(L, required, index, &value, key);
        return value;
    };
    given->start_minute = field("startminuteday");
    given->end_minute = field("endminuteday");
    payload->settings.startday = field("startday");
    payload->settings.startmonth = field("startmonth");
    payload->settings.startyear = field("startyear");
    payload->endday = field("endday");
    payload->endmonth = field("endmonth");
    payload->settings.endyear = field("endyear");

    required = given->mode == ACTIVE_ASTRONOMIC;
    payload->sun = {.sunupbeginrelativeto = field("sunupbeginrelativeto"),
                    .sunupendrelativeto = field("sunupendrelativeto"),
                    .sundownbeginrelativeto = field("sundownbeginrelativeto"),
                    .sundownendrelativeto = field("sundownendrelativeto"),
                    .sunupbeginvalue = sun_value(L, required, index, "sunupbeginvalue"),
                    .sunupendvalue = sun_value(L, required, index, "sunupendvalue"),
                    .sundownbeginvalue = sun_value(L, required, index, "sundownbeginvalue"),
                    .sundownendvalue = sun_value(L, required, index, "sundownendvalue")};
}

static void store_checked(lua_State *L, const given_action &given, switch_action_settings *settings)
{
    if (given.mode > ACTIVE_ASTRONOMIC)
        raise_error(L, "ungueltiger mode %d", int(given.mode));
    if (given.state > SWITCH_TOGGLE)
        raise_error(L, "ungueltiger switch_to_state %d", int(given.state));
    if (given.duration > DURATION_TOGGLE_BACK)
        raise_error(L, "ungueltige switch_action %d", int(given.duration));
    if (given.timeout > MAX_TIMEOUT_SECONDS)
        raise_error(L, "ungueltiger switchAction_timeout %d", int(given.timeout));
    if (given.end_minute > MINUTES_PER_DAY)
        raise_error(L, "%d end_minute_day_n > 1440", int(given.end_minute));
    if (given.start_minute > MINUTES_PER_DAY)
        raise_error(L, "%d start_minute_day_n > 1440", int(given.start_minute));
    settings->switchMode = given.mode;
    settings->switchToState = given.state;
    settings->switchAction = given.duration;
    settings->switchActionTimeout = given.timeout;
    settings->startminuteday = given.start_minute;
    settings->endminuteday = given.end_minute;
}

static int send_action(lua_State *L, const action_unit &unit, const switch_action_payload *payload)
{
    require_sent(L, send_bytes(unit.device, CMD_SWITCH_ACTION_CONFIG, payload, payload->length()));
    return 0;
}

int pSetSwitchActionConfig(lua_State *L)
{
    require_argument_count(L, {TEMPLATE_FORM_ARGUMENTS, DEVICE_FORM_ARGUMENTS}, "parameter count error");
    const int arguments = lua_gettop(L);
    const bool templates = arguments == TEMPLATE_FORM_ARGUMENTS;
    const int list = arguments - 1;
    const int time_table = arguments;

    const uint32_t id = okulua_get_device_id_arg(L, 1);
    given_action given{.mode = uint32_t(check_integer(L, 2))};
    if (!templates) {
        given.state = check_integer(L, 3);
        given.duration = check_integer(L, 4);
        given.timeout = check_integer(L, 5);
    }
    const action_unit unit = require_action_unit(L, id);

    // Without a list the other arguments are still checked.
    const bool has_list = lua_istable(L, list);
    switch_action_payload unsent{};
    switch_action_payload *payload = has_list ? payload_with_destinations(L, list, templates) : &unsent;
    if (has_list && payload->childrenCount == 0)
        given.mode = ACTIVE_NEVER;
    read_time_table(L, time_table, &given, payload);
    store_checked(L, given, &payload->settings);
    return has_list ? send_action(L, unit, payload) : 0;
}

// It is the lack of destinations that disables the unit; its fixed period is kept for later.
int pDisableSwitchActionConfig(lua_State *L)
{
    const action_unit unit = require_action_unit(L, okulua_get_device_id_arg(L, 1));
    auto *payload = static_cast<switch_action_payload *>(new_payload(L, sizeof(switch_action_payload)));
    *payload = {.settings = unit.config->settings, .endmonth = unit.config->endmonth, .endday = unit.config->endday};
    payload->settings.switchMode = ACTIVE_ALWAYS;
    payload->switch_on_for_good();
    return send_action(L, unit, payload);
}
