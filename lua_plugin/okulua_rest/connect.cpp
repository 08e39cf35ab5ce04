// The REST resource "connect": radio bases, and pairing new devices with them.
#include "core/hex.h"
#include "core/radio_bases.h"
#include "okulua_rest/common/router_settings.h"
#include "protocol/boxenv.h"

// All zero unless this router is the smart-home master.
static mac_address connect_get_own_device_address(lua_State *L)
{
    if (!local_box_is_smarthome_master())
        return {};
    mac_address own{};
    const char *setting = luarest_get_uimod_webvar_query(L, "nexus", "own_device_address");
    return setting && bytes_from_hex(setting, own, HEX_WITH_COLONS) ? own : mac_address{};
}

static rest_result read_serial(lua_State *L, mac_address &mac)
{
    const char *serial = luarest_getSERIAL(L);
    if (!serial)
        return luarest_appendError(L, REST_ERR_NOT_FOUND, "serial", "no serial found");
    if (!bytes_from_hex(serial, mac))
        return luarest_appendError(L, REST_ERR_TOO_SHORT, "serial", "serial has wrong length");
    return REST_OK;
}

static rest_result find_base(lua_State *L, const mac_address &mac, const box_record **base)
{
    *base = okue_list_get_box_by_mac_address(mac.data());
    if (!*base)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "serial", "no valid radioBase found for given serial");
    return REST_OK;
}

static void get_base_connectRadioBase(lua_State *L, const box_record *base, const mac_address &own)
{
    set_text(L, "serial", hex_text(base->mac));
    set_bool(L, "isZigbeeAvailable", base->zigbee_available);
    set_bool(L, "isDectAvailable", base->dect_available);
    set_text(L, "activeSubscriptionUid", is_set(base->active_subscription) ? hex_text(base->active_subscription) : "");
    set_bool(L, "isSmarthomeMaster", base->mac == own);
}

rest_result pGet_connectRadioBase(lua_State *L)
{
    mac_address mac;
    REST_TRY(read_serial(L, mac));
    const mac_address own = connect_get_own_device_address(L);
    const box_record *base;
    REST_TRY(find_base(L, mac, &base));

    begin_object(L, HERE);
    REST_BUILD(L, get_base_connectRadioBase(L, base, own));
    return respond_with_object(L);
}

rest_result pGet_connectRadioBases(lua_State *L)
{
    const mac_address own = connect_get_own_device_address(L);
    return respond_with_short_list(L, HERE, okue_list_get_next_box, [&](lua_State *state, const box_record *base) {
        get_base_connectRadioBase(state, base, own);
    });
}

static void set_subscription_state(lua_State *L, const char *uid, const subscription_entry *entry)
{
    if (!entry) {
        luarest_appendError(L, REST_ERR_NOT_FOUND, "UID", "no subscription found for given UID");
        return;
    }
    set_text(L, "UID", uid);
    set_text(L, "state", subscription_state_text(entry->state));
    set_integer(L, "time", entry->time);
    set_text(L, "deviceUid", uid_text(entry->device_uid.view()));
}

rest_result pGet_connectSubscriptionState(lua_State *L)
{
    const char *given = luarest_getUID(L);
    if (!given)
        return luarest_appendError(L, REST_ERR_NO_UID, "UID", "no UID found");
    uuid_bytes uid;
    if (!bytes_from_hex(given, uid))
        return luarest_appendError(L, REST_ERR_TOO_SHORT, "UID", "uid has wrong length");

    begin_object(L, HERE);
    REST_BUILD(L, set_subscription_state(L, given, find_subscription(uid)));
    return respond_with_object(L);
}

static rest_result post_connect_startSubscription(lua_State *L, const mac_address &mac, uuid_bytes &uid)
{
    bool dect = true, zigbee = true, resubscription = false;
    luarest_get_bool_from_table(L, OPTIONAL, REQUEST, &dect, "triggerDect");
    luarest_get_bool_from_table(L, OPTIONAL, REQUEST, &zigbee, "triggerZigbee");
    luarest_get_bool_from_table(L, OPTIONAL, REQUEST, &resubscription, "triggerResubscription");
    if (resubscription && !dect)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "triggerResubscription",
                                   "triggerResubscription is only allowed for DECT");

    uuid_create(uid.data());
    const subscription_start_payload payload{
        .uid = uid, .radio_base = mac, .dect = dect, .zigbee = zigbee, .resubscription = resubscription};
    return report_sent(L, send_command(NO_DEVICE, CMD_SUBSCRIPTION_START, payload), "startSubscription",
                       "start subscription");
}

rest_result pPost_connectStartSubscription(lua_State *L)
{
    mac_address mac;
    REST_TRY(read_serial(L, mac));
    uuid_bytes uid;
    REST_TRY(post_connect_startSubscription(L, mac, uid));
    if (!wait_for_service(USUAL_PATIENCE, [&] { return find_subscription(uid) != nullptr; }))
        return luarest_appendError(L, REST_ERR_INTERNAL, "subscriptionUid",
                                   "could not find newly created subscription");

    char uid_string[2 * sizeof uid + 1]{};
    set_uuid_string_from_byteArray(uid.data(), uid_string);
    return respond_with_text(L, "subscriptionUid", uid_string);
}

static rest_result post_connect_stopSubscription(lua_State *L, const box_record *base)
{
    if (const char *reason = why_nothing_to_stop(base))
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "serial", "%s", reason);
    const subscription_stop_payload payload{.uid = base->active_subscription};
    return report_sent(L, send_command(NO_DEVICE, CMD_SUBSCRIPTION_STOP, payload), "stopSubscription",
                       "stop subscription");
}

static rest_result check_zigbee(lua_State *L, const box_record *base, const char *key)
{
    if (base->zigbee_available)
        return REST_OK;
    return luarest_appendError(L, REST_ERR_INVALID_VALUE, key,
                               "zigbee subscription not available for radioBase, setting %s is impossible", key);
}

static rest_result post_connect_resetCode(lua_State *L, const box_record *base)
{
    REST_TRY(check_zigbee(L, base, "resetCode"));
    reset_code_payload payload{.radio_base = base->mac};
    char code[2 * sizeof payload.code + 1];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, REQUEST, code, "resetCode"));
    if (!bytes_from_hex(code, payload.code))
        return luarest_appendError(L, REST_ERR_TOO_SHORT, "resetCode", "provided resetCode has wrong length");
    return report_sent(L, send_command(NO_DEVICE, CMD_ZIGBEE_RESET_CODE, payload), "send resetCode", "resetCode");
}

static rest_result post_connect_installCode(lua_State *L, const box_record *base)
{
    REST_TRY(check_zigbee(L, base, "installCode"));
    install_code_payload payload{.radio_base = base->mac};

    char code[91];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, REQUEST, code, "installCode"));
    if (!parse_install_code(code, &payload))
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, "installCode", "provided installCode '%s' is not valid",
                                   code);
    char address[33];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, REQUEST, address, "deviceAddress"));
    if (LIB_OKU_alw_eui64_from_string(address, payload.device_address) != 0)
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, "deviceAddress",
                                   "provided deviceAddress '%s' is not valid", address);

    return report_sent(L, send_command(NO_DEVICE, CMD_ZIGBEE_INSTALL_CODE, payload), "send installCode", "installCode");
}

static rest_result post_to_base(lua_State *L, rest_result (*post)(lua_State *, const box_record *))
{
    mac_address mac;
    REST_TRY(read_serial(L, mac));
    const box_record *base;
    REST_TRY(find_base(L, mac, &base));
    return post(L, base);
}

rest_result pPost_connectStopSubscription(lua_State *L) { return post_to_base(L, post_connect_stopSubscription); }
rest_result pPost_connectResetCode(lua_State *L) { return post_to_base(L, post_connect_resetCode); }
rest_result pPost_connectInstallCode(lua_State *L) { return post_to_base(L, post_connect_installCode); }
