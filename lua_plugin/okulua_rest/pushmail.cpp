#include "okulua_rest/pushmail.h"

#include "protocol/payloads/pushmail.h"

constexpr size_t RECIPIENT_SHOWN_BYTES = 257; // texts are shown with the padding of these widths
constexpr size_t INTERVAL_SHOWN_BYTES = 10;
constexpr size_t MAX_UNIT_ELEMENTS = 255;
using keyword_buffer = char[10];

static constexpr named<uint32_t> INTERVALS[] = {
    {"daily", REPORT_DAILY}, {"weekly", REPORT_WEEKLY}, {"monthly", REPORT_MONTHLY}};
static constexpr named<uint32_t> CONTENTS[] = {
    {"day", CONTENT_DAY}, {"week", CONTENT_WEEK}, {"month", CONTENT_MONTH}, {"year", CONTENT_YEAR}};

using recipient_text = decltype(pushmail_payload::recipient);
using optional_recipient = std::optional<recipient_text>;

static bool device_unit_pushMail_available(const device_record *device, const unit_uid_array &uids)
{
    if (REST_device_is_thermostat(device) || REST_device_is_zelRepeater(device))
        return false;
    return std::all_of(uids.begin(), uids.end(), [](const uid_text &uid) {
        const device_record *unit = REST_getcheck_unit_by_ain(uid.terminated());
        return unit && !REST_device_is_blind(unit) && !REST_device_is_widgetscreen(unit);
    });
}

static const pushmail_entry *last_entry_for(const pushmail_record *record, const pushmail_notification &notification)
{
    const pushmail_entry *last = nullptr;
    if (record)
        for (const pushmail_entry &entry : record->entries())
            if (entry.code == notification.code)
                last = &entry;
    return last;
}

static const char *interval_name(const pushmail_record *record)
{
    if (const pushmail_entry *report = last_entry_for(record, NOTIFY_INTERVAL))
        for (const auto &interval : INTERVALS)
            if (pushmail_interval_code(interval.value) == pushmail_interval_code(report->flags))
                return interval.text;
    return "disabled";
}

static const char *content_name(const pushmail_record *record)
{
    for (const auto &content : CONTENTS)
        if (record->statistics_content & content.value)
            return content.text;
    return "unknown";
}

static void get_base_pushMail_unit(lua_State *L, const uid_text &uid)
{
    const device_record *unit = okue_list_get_device_by_ain(uid.terminated());
    const pushmail_record *record = pushmail_of(uid);
    const bool is_meter = REST_device_is_multimeterSensor(unit);
    const bool is_socket = REST_device_is_zelPlugSocket(unit);

    set_text(L, "unitUid", uid.whole());
    set_text(L, "UID", uid.whole());
    if (!is_meter || is_socket)
        set_bool(L, "eventDrivenEnabled",
                 record && record->enabled && (!is_socket || last_entry_for(record, NOTIFY_SWITCH)));
    if (is_meter)
        set_text(L, "intervalDriven", text<INTERVAL_SHOWN_BYTES>(interval_name(record)).whole());
    if (is_meter && record)
        set_text(L, "powerStatisticsContent", content_name(record));
}

void get_base_pushMail(lua_State *L, const device_record *device, const unit_uid_array &uids)
{
    if (REST_device_is_zelRepeater(device))
        return;

    const pushmail_record *record = pushmail_of(device->ain);
    const recipient_text recipient(record ? record->recipient.view() : "");
    luarest_newtable(L, 3);
    set_bool(L, "enabled", record && record->enabled);
    set_text(L, "recipient", text<RECIPIENT_SHOWN_BYTES>(recipient.view()).whole());
    if (uids.begin() != uids.end() && device_unit_pushMail_available(device, uids)) {
        lua_newtable(L);
        for (const uid_text &uid : uids) {
            luarest_newtable(L, 4);
            REST_BUILD(L, get_base_pushMail_unit(L, uid));
            append_value(L);
        }
        lua_setfield(L, -2, "units");
    }
    lua_setfield(L, -2, "pushMail");
}

// One unit's payload in the making.
struct unit_mail {
    const device_record *unit;
    const optional_recipient &recipient;
    pushmail_payload payload;

    void switch_to(bool enabled)
    {
        payload.enabled = enabled;
        payload.recipient = recipient.value_or("");
    }
};

static pushmail_payload empty_payload(const device_record *device)
{
    return {.id = device->id, .low_flags = NOTIFY_DEVICE.low_flags};
}

static void add_device_entries(pushmail_payload *payload, const device_record *device)
{
    payload->add(NOTIFY_DEVICE);
    if (REST_device_is_thermostat(device))
        payload->add(NOTIFY_THERMOSTAT);
}

static rest_result report_no_recipient(lua_State *L, const char *verb, const char *key)
{
    return luarest_appendError(L, REST_ERR_MISSING, key, "device.pushMail.recipient needs to be set for %s %s for unit",
                               verb, key);
}

static rest_result report_bad_keyword(lua_State *L, const char *keyword, const char *key)
{
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, key, "'%s' is not a valid value for %s", keyword, key);
}

static rest_result read_meter_keyword(lua_State *L, const unit_mail &mail, const char *key, keyword_buffer &keyword)
{
    const rest_result found = luarest_get_string_from_table(L, OPTIONAL, -1, keyword, key);
    if (found == REST_OK && !REST_device_is_multimeterSensor(mail.unit))
        return luarest_appendError(L, REST_ERR_FEATURE_MISSING, key,
                                   "pushMail.units.%s is only allowed for energy meters", key);
    return found;
}

static rest_result read_events(lua_State *L, unit_mail &mail)
{
    bool enabled;
    if (luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "eventDrivenEnabled") != REST_OK)
        return REST_OK;
    if (enabled && !mail.recipient)
        return report_no_recipient(L, "enabling", "eventDrivenEnabled");

    // A socket's mail stays on for its meter, so it is the missing entry that turns its events off.
    const uint8_t entries_before = mail.payload.entry_count;
    if (REST_device_is_zelPlugSocket(mail.unit) ? enabled : REST_device_is_onOff(mail.unit))
        mail.payload.add(NOTIFY_SWITCH);
    if (REST_device_is_alert(mail.unit) && !REST_device_is_blind(mail.unit))
        mail.payload.add(NOTIFY_ALERT);
    if (REST_device_is_button(mail.unit))
        mail.payload.add(NOTIFY_BUTTON);
    if (mail.payload.entry_count > entries_before)
        mail.switch_to(enabled);
    return REST_OK;
}

static rest_result read_interval(lua_State *L, unit_mail &mail)
{
    keyword_buffer keyword;
    if (const rest_result found = read_meter_keyword(L, mail, "intervalDriven", keyword); found != REST_OK)
        return found;
    if (std::string_view(keyword).starts_with("disabled"))
        return REST_OK;

    const auto interval = value_of_prefix(INTERVALS, keyword);
    if (!interval)
        return report_bad_keyword(L, keyword, "intervalDriven");
    if (!mail.recipient)
        return report_no_recipient(L, "setting", "intervalDriven");
    mail.payload.add(NOTIFY_INTERVAL, *interval);
    mail.switch_to(true);
    return REST_OK;
}

static rest_result read_content(lua_State *L, unit_mail &mail)
{
    keyword_buffer keyword;
    if (const rest_result found = read_meter_keyword(L, mail, "powerStatisticsContent", keyword); found != REST_OK)
        return found;

    const auto content = value_of(CONTENTS, keyword);
    if (!content)
        return report_bad_keyword(L, keyword, "powerStatisticsContent");
    if (!mail.recipient)
        return report_no_recipient(L, "setting", "powerStatisticsContent");
    mail.payload.statistics_content = *content;
    mail.payload.low_flags = mail.payload.low_flags | PUSHMAIL_LONG_STATISTICS;
    return REST_OK;
}

// A failure ends the put. An element without "unitUid" does not, but leaves its failure in `checked`,
// which keeps the next unit from being sent.
static rest_result put_unit(lua_State *L, const unit_uid_array &uids, const optional_recipient &recipient,
                            rest_result &checked)
{
    char uid[sizeof(uid_text)];
    if (luarest_get_string_from_table(L, REQUIRED, -1, uid, "unitUid") != REST_OK) {
        checked = REST_ERR_INVALID_UID;
        return REST_OK;
    }
    if (std::count(std::begin(uids.slots), std::end(uids.slots), uid) == 0)
        return luarest_appendError(L, REST_ERR_NOT_FOUND, "pushMail.units.unitUid",
                                   "pushMail.units.unitUid not found for device");
    const device_record *unit = okue_list_get_device_by_ain(uid);
    if (!unit) {
        luarest_appendError(L, REST_ERR_NOT_FOUND, "pushMail.units.unitUid",
                            "error getting unit for pushMail with UID %s", uid);
        return REST_OK;
    }

    unit_mail mail{unit, recipient, empty_payload(unit)};
    if (REST_device_is_multimeterSensor(unit)) {
        mail.switch_to(true);
        add_device_entries(&mail.payload, unit);
    }
    checked |= read_events(L, mail);
    checked |= read_interval(L, mail);
    checked |= read_content(L, mail);
    REST_TRY(checked);

    if (!send_command(unit, CMD_PUSH_MAIL, mail.payload))
        return luarest_appendError(L, REST_ERR_INTERNAL, nullptr,
                                   "send pushMail configuration payload for unit failed");
    return REST_OK;
}

static rest_result put_units(lua_State *L, const unit_uid_array &uids, const optional_recipient &recipient)
{
    const size_t count = std::min(lua_objlen(L, -1), MAX_UNIT_ELEMENTS);
    if (count == 0)
        return luarest_appendError(L, REST_ERR_MISSING, "units", "no pushMail.units in object");

    rest_result checked = REST_OK;
    for (size_t n = 1; n <= count; n++) {
        const rest_result result = with_element(L, -1, n, [&] { return put_unit(L, uids, recipient, checked); });
        if (result == REST_ABSENT)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "units", "pushMail.units object not valid");
        REST_TRY(result);
    }
    return checked;
}

static void disable_units(lua_State *L, const unit_uid_array &uids)
{
    for (const uid_text &uid : uids) {
        const device_record *unit = okue_list_get_device_by_ain(uid.terminated());
        pushmail_payload payload = empty_payload(unit);
        payload.add({});
        if (!send_command(unit, CMD_PUSH_MAIL, payload))
            luarest_appendError(L, REST_ERR_INTERNAL, nullptr,
                                "send pushMail configuration disable payload for unit failed");
    }
}

static void put_device(lua_State *L, const device_record *device, bool enabled, const optional_recipient &recipient)
{
    if (enabled && !recipient) {
        luarest_appendError(L, REST_ERR_MISSING, "recipient", "no valid pushmail recipient set");
        return;
    }
    pushmail_payload payload{.id = device->id, .enabled = enabled, .recipient = recipient.value_or("")};
    add_device_entries(&payload, device);
    if (!send_command(device, CMD_PUSH_MAIL, payload))
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "send pushMail configuration payload failed");
}

rest_result put_configuration_pushMail(lua_State *L, const device_record *device, const unit_uid_array &uids)
{
    if (!lua_istable(L, -1))
        return luarest_appendError(L, REST_ERR_MISSING, "pushMail", "not a valid pushMail-object");

    const pushmail_record *record = pushmail_of(device->ain);
    bool enabled = record && record->enabled;
    luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "enabled");

    optional_recipient recipient;
    if (char given[sizeof(recipient_text)];
        luarest_get_string_from_table(L, OPTIONAL, -1, given, "recipient") == REST_OK)
        recipient = given;
    else if (record && !record->recipient.empty())
        recipient = record->recipient.view();

    put_device(L, device, enabled, recipient);
    if (!device_unit_pushMail_available(device, uids))
        return REST_OK;
    if (enabled)
        with_table(L, -1, "units", [&] { return put_units(L, uids, recipient); });
    else
        disable_units(L, uids);
    return REST_OK;
}
