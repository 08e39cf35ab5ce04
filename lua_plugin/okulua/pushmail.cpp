// Reading and writing a device's e-mail notifications, and asking for a mail at once.
#include "okulua/pushmail.h"

#include "core/devices.h"
#include "okulua/command.h"
#include "okulua/registration.h"
#include "protocol/payloads/pushmail.h"

// Turns a device's stored mail record into a Lua table, and a settings table into a mail message.
// Both directions share the tables below: intervals pair minutes with flags, and charts are found
// through the mask bits that chart_bits_of works out for the device. The getters return no values
// for a device that is not present. The writers all run through write_pushmail, which checks the
// call, lets a fill function complete the message and sends it only if that succeeds.
constexpr int COMMON_KEYS = 3;
// The 3 common keys, the 6 of CHART_KEYS, interval, and TriggerSwitchChange, which a meter has
// only if it is a plug socket too. Keep the number in step when a key is added.
constexpr int METER_KEYS = 11;
constexpr uint32_t NOTIFYING_DEVICES =
    FUNCTION_ETSI_DEVICE | FUNCTION_ZEL_BUTTON | FUNCTION_POWER_METER | FUNCTION_PLUG_SOCKET;

// A month counts as 31 days here: 31 * 1440 = 44640 minutes.
struct report_interval {
    int32_t minutes;
    pushmail_interval flags;
};
static constexpr report_interval INTERVALS[] = {
    {60, REPORT_HOURLY}, {1440, REPORT_DAILY}, {10080, REPORT_WEEKLY}, {44640, REPORT_MONTHLY}};

// A mail's content is a mask with one bit for each level of the device's energy statistics.
enum chart : uint8_t { CHART_RECENT, CHART_DAY, CHART_WEEK, CHART_MONTH, CHART_YEAR, CHART_COUNT };
using chart_bits = std::array<uint32_t, CHART_COUNT>;
// Indexed by chart, so the order must follow the enum. A bit stays as it is here when no level of
// the device serves its chart.
constexpr chart_bits USUAL_BITS = {1, CONTENT_DAY, CONTENT_WEEK, CONTENT_MONTH, CONTENT_YEAR};
// Shifting a 32-bit value by 32 or more is undefined, so levels past index 31 are not looked at.
constexpr uint32_t MASK_WIDTH = 32;

struct chart_key {
    const char *key;
    chart shown;
};
// Two keys share CHART_RECENT: they always read alike, and setting either asks for the same chart.
static constexpr chart_key CHART_KEYS[] = {
    {"ShowEnergyStat10Min", CHART_RECENT}, {"ShowEnergyStatHour", CHART_RECENT}, {"ShowEnergyStat24h", CHART_DAY},
    {"ShowEnergyStatWeek", CHART_WEEK},    {"ShowEnergyStatMonth", CHART_MONTH}, {"ShowEnergyStatYear", CHART_YEAR},
};

// A level goes to the first chart that it serves.
struct chart_period {
    chart shown;
    statistics_period period;
};
// The order matters, as the first match wins: a level that serves both a month and a day counts
// for the month only. CHART_RECENT is absent and so keeps its usual bit.
static constexpr chart_period CHART_PERIODS[] = {
    {CHART_MONTH, LAST_MONTH}, {CHART_DAY, LAST_DAY}, {CHART_YEAR, LAST_YEAR}, {CHART_WEEK, LAST_WEEK}};

// Finds which bit of the mask stands for which chart on this device. If level 3 serves LAST_DAY
// but not LAST_MONTH, bits[CHART_DAY] becomes 1 << 3 = 8. When two levels go to the same chart,
// the later one wins.
static chart_bits chart_bits_of(const device_record *device)
{
    chart_bits bits = USUAL_BITS;
    const statistics_levels levels(statistics_of(okulua_state, device->id), STATISTIC_ENERGY);
    for (uint32_t index = 0; index < std::min(levels.count(), MASK_WIDTH); index++) {
        const auto level = levels.level(index);
        for (const auto &[shown, period] : CHART_PERIODS)
            if (level && period.is_served_by(*level)) {
                bits[shown] = 1U << index;
                break;
            }
    }
    return bits;
}

// Reading

static void push_common_keys(lua_State *L, const device_record *device, const pushmail_record *record, int keys)
{
    // Without a record the table still gets its common keys, with an empty address and activ 0.
    std::string_view recipient = record ? record->recipient.view() : "";
    if (recipient.size() == sizeof record->recipient)
        recipient.remove_suffix(1); // no longer than one that can be written back

    luarest_newtable(L, keys);
    set_integer(L, "ID", device->id);
    set_text(L, "email", recipient);
    set_integer(L, "activ", record ? record->enabled.get() : 0);
}

static const pushmail_entry *last_entry(const pushmail_record *record, const pushmail_notification &notification)
{
    return record ? last_pushmail_entry(record->ain, notification.code) : nullptr;
}

// Compares only the interval code, so other flags of the entry do not matter. 0 means no entry, or
// an interval that is not in INTERVALS.
static int32_t interval_minutes(const pushmail_entry *entry)
{
    for (const report_interval &interval : INTERVALS)
        if (entry && pushmail_interval_code(entry->flags) == pushmail_interval_code(interval.flags))
            return interval.minutes;
    return 0;
}

static void lua_push_pushmail_table(lua_State *L, const device_record *device)
{
    push_common_keys(L, device, pushmail_of(device->ain, LAST_RECORD), COMMON_KEYS);
}

static void lua_push_pushmail_config(lua_State *L, const device_record *device)
{
    const pushmail_record *record = pushmail_of(device->ain, LAST_RECORD);
    const bool is_meter = device->has(FUNCTION_POWER_METER);
    push_common_keys(L, device, record, is_meter ? METER_KEYS : COMMON_KEYS);
    if (is_meter) {
        // Most meters have no chart in their mail, and a list of them need not map a file for each.
        const uint32_t content = record ? record->statistics_content.get() : 0;
        // With content 0 each chart reads as 0 whatever its bit, so the usual bits do and the
        // statistics stay unread.
        const chart_bits bits = content ? chart_bits_of(device) : USUAL_BITS;
        for (const auto &[key, shown] : CHART_KEYS)
            set_integer(L, key, (content & bits[shown]) != 0);
        set_integer(L, "interval", interval_minutes(last_entry(record, NOTIFY_INTERVAL)));
    }
    // The entry's mere existence counts as 1; its flags are not looked at.
    if (device->has(FUNCTION_PLUG_SOCKET))
        set_integer(L, "TriggerSwitchChange", last_entry(record, NOTIFY_SWITCH) != nullptr);
}

void lua_push_pushmail(lua_State *L, const device_record *device)
{
    if (device->has(FUNCTION_THERMOSTAT))
        lua_push_pushmail_table(L, device);
    else
        lua_push_pushmail_config(L, device);
}

// Null for an uninitialised client, an unknown id or a device that is not present, so callers need
// just one test.
static const device_record *present_device(uint32_t id)
{
    const device_record *device = client_initialised() ? okue_list_get_device_by_id(id) : nullptr;
    return device && device->present() ? device : nullptr;
}

int pGetPushMailConfig(lua_State *L)
{
    const device_record *device = present_device(okulua_get_device_id_arg(L, 1));
    if (!device)
        return 0;
    lua_push_pushmail(L, device);
    return 1;
}

// Returns nothing for a device without the thermostat function, where pGetPushMailConfig would
// give a table.
int pGetHKRPushMailConfig(lua_State *L)
{
    const device_record *device = present_device(okulua_get_device_id_arg(L, 1));
    if (!device || !device->has(FUNCTION_THERMOSTAT))
        return 0;
    lua_push_pushmail_table(L, device);
    return 1;
}

// Writing

constexpr int SETTINGS = 2; // the argument

// Nothing for what is no number, or none of 32 bits.
static std::optional<uint32_t> number_setting(lua_State *L, const char *key)
{
    lua_getfield(L, SETTINGS, key);
    // lua_isnumber also takes numeric text, so "60" works like 60. A missing key stays distinct
    // from 0, which read_enabled and read_interval rely on.
    const auto value = lua_isnumber(L, -1) ? number_to_word(L, -1) : std::nullopt;
    lua_pop(L, 1);
    return value;
}

// Only a text is an address: a number is not taken for one.
static bool read_recipient(lua_State *L, pushmail_payload &mail)
{
    lua_getfield(L, SETTINGS, "email");
    const bool given = lua_type(L, -1) == LUA_TSTRING;
    if (given)
        mail.recipient = lua_tostring(L, -1);
    lua_pop(L, 1);
    return given;
}

static bool read_enabled(lua_State *L, pushmail_payload &mail)
{
    const auto enabled = number_setting(L, "activ");
    mail.enabled = enabled.value_or(0);
    return enabled.has_value();
}

// A missing key leaves its chart out, just as 0 does. With the day chart at level 3,
// ShowEnergyStat24h = 1 adds 8 to the content and sets the long-statistics flag. The bits are
// ORed, so giving both keys of CHART_RECENT changes nothing more.
static void read_charts(lua_State *L, const device_record *device, pushmail_payload &mail)
{
    const chart_bits bits = chart_bits_of(device);
    for (const auto &[key, shown] : CHART_KEYS) {
        if (number_setting(L, key).value_or(0) == 0)
            continue;
        mail.statistics_content = mail.statistics_content | bits[shown];
        mail.low_flags =
            mail.low_flags | (shown == CHART_RECENT ? PUSHMAIL_SHORT_STATISTICS : PUSHMAIL_LONG_STATISTICS);
    }
}

// Fails only when the interval is missing or no usable number. A number that is not in INTERVALS,
// such as 0 or 90, is accepted and adds no interval entry.
static bool read_interval(lua_State *L, pushmail_payload &mail)
{
    const auto minutes = number_setting(L, "interval");
    for (const report_interval &interval : INTERVALS)
        if (minutes == uint32_t(interval.minutes))
            mail.add(NOTIFY_INTERVAL, interval.flags);
    return minutes.has_value();
}

// Each of these fills a message from the settings; false when they are not valid.

static bool fill_configuration(lua_State *L, const device_record *device, pushmail_payload &mail)
{
    if (!read_enabled(L, mail) || !read_recipient(L, mail))
        return false;
    // A plug socket gets the switch notification only on request, while other devices with
    // FUNCTION_ON_OFF get it unasked further down. The two conditions exclude each other, so it is
    // added at most once.
    if (device->has(FUNCTION_PLUG_SOCKET) && number_setting(L, "TriggerSwitchChange") == 1U)
        mail.add(NOTIFY_SWITCH);
    if (device->has(FUNCTION_POWER_METER)) {
        if (!read_interval(L, mail))
            return false;
        read_charts(L, device, mail);
    }
    // The entries from here on follow from the device's functions alone; no key in the settings
    // turns them off.
    if (device->has(FUNCTION_ALERT))
        mail.add(NOTIFY_ALERT);
    if (device->has(FUNCTION_BUTTON))
        mail.add(NOTIFY_BUTTON);
    if (device->has(NOTIFYING_DEVICES))
        mail.add(NOTIFY_DEVICE);
    if (device->has(FUNCTION_ON_OFF) && !device->has(FUNCTION_PLUG_SOCKET))
        mail.add(NOTIFY_SWITCH);
    // More entries than one message takes count as invalid settings.
    return mail.entry_count <= PUSHMAIL_MESSAGE_ENTRIES;
}

// Adding the entries before the checks has no effect on a failed call, since write_pushmail raises
// before it sends. The unnamed device parameter is there to fit the type of `fill`.
static bool fill_thermostat_configuration(lua_State *L, const device_record *, pushmail_payload &mail)
{
    mail.add(NOTIFY_THERMOSTAT);
    mail.add(NOTIFY_THERMOSTAT_DEVICE);
    return read_enabled(L, mail) && read_recipient(L, mail);
}

// Adds no notification entry, and needs at least one chart key that is not 0 besides the address.
static bool fill_immediate_mail(lua_State *L, const device_record *device, pushmail_payload &mail)
{
    mail.enabled = 1;
    mail.send_now = 1;
    read_charts(L, device, mail);
    return read_recipient(L, mail) && mail.statistics_content != 0;
}

// `function` and `format` are the names that the errors give.
static int write_pushmail(lua_State *L, const char *function, const char *format,
                          bool (*fill)(lua_State *, const device_record *, pushmail_payload &))
{
    // The order decides which error Lua sees first: socket and argument count, then the id, the
    // table, the device and last the settings.
    require_socket_and_arguments(L, SETTINGS);
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    luaL_checktype(L, SETTINGS, LUA_TTABLE);
    const device_record *device = present_device(id);
    if (!device)
        raise_invalid_device(L, id, function);

    auto *message = new_message<pushmail_payload>(L, id, CMD_PUSH_MAIL, PUSHMAIL_MESSAGE_LENGTH);
    message->fields.id = device->id;
    if (!fill(L, device, message->fields))
        raise_error(L, "das %s-Format ist ungültig (Angaben nicht vorhanden oder Typ falsch)", format);
    write_message(L, message->header);
    // Success is a lone nil; every failure has raised before this point.
    lua_pushnil(L);
    return 1;
}

int pSetPushMailConfig(lua_State *L)
{
    return write_pushmail(L, "SetPushMailConfig", "Pushmailconfig", fill_configuration);
}

int pSetHKRPushMailConfig(lua_State *L)
{
    return write_pushmail(L, "SetHKRPushMailConfig", "HKR-Pushmailconfig", fill_thermostat_configuration);
}

int pDoSendPushMail(lua_State *L) { return write_pushmail(L, nullptr, "Pushmailconfig", fill_immediate_mail); }
