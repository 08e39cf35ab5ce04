#include "okulua_rest/common/rest.h"
#include "protocol/client/catalogue.h"

using device_filter = bool (*)(const device_record *);

static const device_record *next_where(device_filter accepts, const device_record *previous)
{
    const device_record *device = okue_list_get_next_device(previous);
    while (device && !accepts(device))
        device = okue_list_get_next_device(device);
    return device;
}

static const device_record *by_ain_where(device_filter accepts, const char *ain)
{
    const device_record *device = okue_list_get_device_by_ain(ain);
    return device && accepts(device) ? device : nullptr;
}

static bool is_rest_device(const device_record *device) { return okue_is_valid_rest_api_info_device(device); }

const device_record *REST_getcheck_next_device(const device_record *previous)
{
    return next_where(is_rest_device, previous);
}
const device_record *REST_getcheck_device_by_ain(const char *ain) { return by_ain_where(is_rest_device, ain); }
const device_record *REST_getcheck_next_unit(const device_record *previous)
{
    return next_where(REST_unit_is_valid, previous);
}
const device_record *REST_getcheck_unit_by_ain(const char *ain) { return by_ain_where(REST_unit_is_valid, ain); }
const device_record *REST_getcheck_next_groupdevice(const device_record *previous)
{
    return next_where(REST_device_is_group, previous);
}
const device_record *REST_getcheck_groupdevice_by_ain(const char *ain)
{
    return by_ain_where(REST_device_is_group, ain);
}

// Fills `out` with the UIDs of the device's units or sub-buttons, as far as they fit, and gives their
// number. Nothing for a device that is not made of such parts.
static std::optional<size_t> collect_parts(const device_record *device, std::span<uid_text> out)
{
    size_t count = 0;
    const auto add = [&](const device_record *part) {
        if (part && count < out.size())
            out[count++] = part->ain.view();
    };

    if (const etsi_module_record *module = module_with_units(device->id)) {
        for (auto *unit = next_unit_of(module, nullptr); unit && count < out.size(); unit = next_unit_of(module, unit))
            add(okue_list_get_device_by_id(unit->id));
        return count;
    }
    if (const zelbutton_record *button = button_with_sub_buttons(device->id);
        button && !REST_device_is_widgetscreen(device)) {
        for (const uint16_t slot : button->sub_button_ids)
            add(sub_button_device(slot));
        return count;
    }
    return std::nullopt;
}

static bool has_listed_sub_button(const device_record *device)
{
    const zelbutton_record *button = button_with_sub_buttons(device->id);
    return button && !REST_device_is_widgetscreen(device) &&
           std::any_of(std::begin(button->sub_button_ids), std::end(button->sub_button_ids), sub_button_device);
}

bool REST_unit_is_valid(const device_record *device)
{
    uid_text first_part[1];
    if (REST_device_is_template(device) || collect_parts(device, first_part).value_or(0) > 0 ||
        has_listed_sub_button(device))
        return false;
    const uint32_t parent_id = REST_get_parent_device_id(device);
    const device_record *parent = parent_id ? okue_list_get_device_by_id(parent_id) : nullptr;
    return !parent || !REST_device_is_widgetscreen(parent);
}

const device_record *next_member_unit(const device_record *group, const device_record *previous)
{
    const device_record *member = next_group_member(group, previous);
    while (member && !REST_unit_is_valid(member))
        member = next_group_member(group, member);
    return member;
}

bool group_has_connected_member(const device_record *group)
{
    for (auto *member = next_member_unit(group, nullptr); member; member = next_member_unit(group, member))
        if (member->connected())
            return true;
    return false;
}

group_category REST_check_group_category(const device_record *device)
{
    if (REST_device_is_blind(device))
        return CATEGORY_BLIND;
    if (REST_device_is_zelPlugSocket(device) || REST_device_is_onOff(device) ||
        device->has(FUNCTION_LIGHT | FUNCTION_LEVEL | FUNCTION_COLOR))
        return CATEGORY_SWITCHABLE;
    if (REST_device_is_thermostat(device))
        return CATEGORY_THERMOSTAT;
    rest_log_warning(HERE, "groupCategory not found for %s", device->name.terminated());
    return CATEGORY_NONE;
}

unit_uid_array *REST_alloc_unitUIDs_array(lua_State *L)
{
    auto *uids = call_alloc<unit_uid_array>();
    if (!uids) {
        rest_log_error(HERE, "could not allocate **unitUIDs");
        luarest_appendError(L, REST_ERR_INTERNAL, nullptr, "error getting units for device");
    }
    return uids;
}

void REST_get_unitUIDs_array_for_device(const device_record *device, unit_uid_array *uids)
{
    *uids = {};
    if (!collect_parts(device, uids->slots))
        uids->slots[0] = device->ain.view();
}

bool shm_block_for_oku_device_invalid(const device_record *device, const uid_text &saved_ain)
{
    return shm_block_type(device) != SHM_BLOCK_DEVICE || device->ain != saved_ain;
}

bool shm_block_for_template_invalid(const template_record *record, const uid_text &saved_uid)
{
    return shm_block_type(record) != SHM_BLOCK_TEMPLATE || record->uid != saved_uid;
}

template <class Record>
static const Record *find_again(const Record *record, uid_text uid, bool (*invalid)(const Record *, const uid_text &),
                                const Record *(*by_id)(uint32_t), call_site site, const char *kind)
{
    const auto id = uint16_t(record->id);
    REST_shmmutex_unlock_lock();
    if (invalid(record, uid))
        record = by_id(id);
    if (!record)
        rest_log_error(site, "%s shm block gone, could not find again", kind);
    return record;
}

const device_record *after_lock_break(const device_record *device, call_site site, const char *kind)
{
    return find_again(device, device->ain, shm_block_for_oku_device_invalid, okue_list_get_device_by_id, site, kind);
}

const template_record *after_lock_break(const template_record *record, call_site site, const char *kind)
{
    return find_again(record, record->uid, shm_block_for_template_invalid, okue_list_get_specificTemplate_by_id, site,
                      kind);
}
