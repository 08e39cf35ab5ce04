// Radio bases, pairing, Zigbee codes and Matter.
#include "core/radio_bases.h"
#include "core/devices.h"
#include "core/hex.h"
#include "okulua/command.h"
#include "protocol/boxenv.h"

// Shows the radio bases to Lua and turns requests about pairing, Zigbee codes and Matter into
// messages. Commands for a base take its serial, which require_base reads as a MAC address in hex
// and looks up. The messages are sent with NO_DEVICE, so those about a base or a subscription name
// it in their payload. A subscription's uid links three commands: starting returns it, the state
// query takes it, and stopping reads it from the base's record.
static constexpr char NO_ZIGBEE[] = "zigbee subscription not available for radioBase, setting resetCode is impossible";

// Raises instead of returning null, so callers use the result without a test.
static const box_record *require_base(lua_State *L, const char *serial)
{
    mac_address mac;
    if (!bytes_from_hex(serial, mac))
        raise_error(L, "radioBaseSerial has wrong size");
    const box_record *base = okue_list_get_box_by_mac_address(mac.data());
    if (!base)
        raise_error(L, "no radioBase found for given serial");
    return base;
}

// The message reads errno, which must still be the one from the send, so no other call belongs
// between the two.
static void require_sent_as(lua_State *L, const char *what, bool sent)
{
    if (!sent)
        raise_error(L, "oku_extiface_send_payload %s failed, errno: %d", what, errno);
}

// All zero unless this router is the smart-home master.
static mac_address okulua_get_master_mac()
{
    mac_address own{};
    // qbconf_get_mac gives 0 on success. After a failure a fresh zero address is returned, so
    // whatever `own` then holds is not used.
    return local_box_is_smarthome_master() && qbconf_get_mac(0, own.data()) == 0 ? own : mac_address{};
}

static void lua_push_radiobase_table(lua_State *L, const box_record *base, const mac_address &master)
{
    lua_newtable(L);
    set_text(L, "serial", hex_text(base->mac));
    set_bool(L, "isDectAvailable", base->dect_available);
    set_bool(L, "isZigbeeAvailable", base->zigbee_available);
    set_text(L, "activeSubscriptionUid", hex_text(base->active_subscription));
    set_table(L, "lastSubscriptionUids", [&] {
        // Unset slots are skipped, so the Lua list has no gaps and may be shorter than the array.
        for (const subscription_entry &entry : base->subscriptions)
            if (is_set(entry.uid))
                append_text(L, hex_text(entry.uid));
    });
    // When the master address is all zero, no base with a nonzero MAC address is marked.
    set_bool(L, "isSmarthomeMaster", base->mac == master);
}

int pGetRadioBaseList(lua_State *L)
{
    require_argument_count(L, 0, "GetRadioBaseList doesn't allow arguments");
    require_initialised(L, NO_GLOBAL_DATA);

    // Fetched once before the walk, since it is the same for each base.
    const mac_address master = okulua_get_master_mac();
    lua_newtable(L);
    for (const box_record *base : walk(okue_list_get_next_box)) {
        lua_push_radiobase_table(L, base, master);
        append_value(L);
    }
    return 1;
}

int pGetRadioBase(lua_State *L)
{
    require_argument_count(L, 1, "GetRadioBase needs exactly 1 argument");
    const char *serial = luaL_checkstring(L, 1);
    require_initialised(L, NO_GLOBAL_DATA);
    lua_push_radiobase_table(L, require_base(L, serial), okulua_get_master_mac());
    return 1;
}

int pSetZigbeeResetCode(lua_State *L)
{
    require_argument_count(L, 2, "SetZigbeeResetCode needs exactly 2 arguments");
    const char *serial = luaL_checkstring(L, 1);
    const char *code = luaL_checkstring(L, 2);

    const box_record *base = require_base(L, serial);
    reset_code_payload payload{.radio_base = base->mac};
    // bytes_from_hex also fills payload.code, so this test has to run before the send. The ||
    // skips it for a base without Zigbee.
    if (!base->zigbee_available || !bytes_from_hex(code, payload.code))
        raise_error(L, "%s", NO_ZIGBEE);
    require_sent_as(L, "resetCode", send_command(NO_DEVICE, CMD_ZIGBEE_RESET_CODE, payload));
    return 0;
}

int pSetZigbeeInstallCode(lua_State *L)
{
    require_argument_count(L, 3, "SetZigbeeInstallCode needs exactly 3 arguments");
    const char *serial = luaL_checkstring(L, 1);
    const char *code = luaL_checkstring(L, 2);
    const char *address = luaL_checkstring(L, 3);

    const box_record *base = require_base(L, serial);
    if (!base->zigbee_available)
        raise_error(L, "%s", NO_ZIGBEE);
    install_code_payload payload{.radio_base = base->mac};
    if (!parse_install_code(code, &payload))
        raise_error(L, "zigbee installCode has wrong length or format");
    // 0 means success here, the reverse of parse_install_code above. Both write into the payload,
    // so both must run before it is sent.
    if (LIB_OKU_alw_eui64_from_string(address, payload.device_address) != 0)
        raise_error(L, "zigbee deviceAddress has wrong length or format");
    require_sent_as(L, "installCode", send_command(NO_DEVICE, CMD_ZIGBEE_INSTALL_CODE, payload));
    return 0;
}

int pStartSubscription(lua_State *L)
{
    require_argument_count(L, 4, "StartSubscription needs exactly 4 arguments");
    const char *serial = luaL_checkstring(L, 1);
    subscription_start_payload payload{.dect = uint8_t(check_integer(L, 2)),
                                       .zigbee = uint8_t(check_integer(L, 3)),
                                       .resubscription = uint8_t(check_integer(L, 4))};

    payload.radio_base = require_base(L, serial)->mac;
    // Resubscription = 1 with dect = 0 is refused, even when zigbee is 1.
    if (payload.resubscription && !payload.dect)
        raise_error(L, "triggerResubscription is only allowed for DECT");
    // The uid is made on this side and sent along, so Lua gets it without waiting for an answer
    // and can pass it to pGetSubscriptionState.
    uuid_create(payload.uid.data());
    require_sent_as(L, "subscription start", send_command(NO_DEVICE, CMD_SUBSCRIPTION_START, payload));
    push_text(L, hex_text(payload.uid));
    return 1;
}

int pStopSubscription(lua_State *L)
{
    require_argument_count(L, 1, "StopSubscription needs exactly 1 argument");
    const box_record *base = require_base(L, luaL_checkstring(L, 1));
    // A null reason means that there is something to stop; only then is the base's
    // active_subscription sent.
    if (const char *reason = why_nothing_to_stop(base))
        raise_error(L, "%s", reason);
    const subscription_stop_payload payload{.uid = base->active_subscription};
    require_sent_as(L, "subscription stop", send_command(NO_DEVICE, CMD_SUBSCRIPTION_STOP, payload));
    return 0;
}

int pGetSubscriptionState(lua_State *L)
{
    require_argument_count(L, 1, "GetSubscriptionState needs exactly 1 argument");
    const char *given = luaL_checkstring(L, 1);
    require_initialised(L, NO_GLOBAL_DATA);

    uuid_bytes uid;
    // The bytes serve only the look-up; the table below hands the caller's own text back as UID.
    if (!bytes_from_hex(given, uid))
        raise_error(L, "subscription uid has wrong size");
    const subscription_entry *entry = find_subscription(uid);
    if (!entry)
        raise_error(L, "no subscriptionUid found for given serial");

    lua_newtable(L);
    set_text(L, "UID", text<34>(given));
    set_text(L, "state", subscription_state_text(entry->state));
    set_integer(L, "time", entry->time);
    set_text(L, "deviceUid", entry->device_uid);
    return 1;
}

int pSetMatterComposedDevicesEnabled(lua_State *L)
{
    // Follows Lua's notion of truth: nil, false and a missing argument disable, anything else
    // enables, even the number 0.
    const matter_payload payload{.composed_devices_enabled = lua_toboolean(L, 1) != 0};
    require_sent(L, send_command(NO_DEVICE, CMD_MATTER_COMPOSED, payload));
    return 0;
}

// Raises when there is no Matter record, so Lua can tell that case from a plain false.
int pGetMatterComposedDevicesEnabled(lua_State *L)
{
    const matter_integration_record *matter = okue_list_get_matter_integration();
    if (!matter)
        raise_error(L, "!matter");
    luarest_pushbool(L, matter->composed_devices_enabled);
    return 1;
}
