// Record lookups and walks.
#include "platform/virozuvurad/controls.h"
#include "platform/virozuvurad/store.h"

#define DEFINE_NEXT(list, record) \
    const record *okue_list_get_next_##list(const record *previous) { return client_call(), store::next(previous); }
#define DEFINE_BY_ID(list, record) \
    DEFINE_NEXT(list, record) \
    const record *okue_list_get_##list##_by_id(uint32_t id) { return client_call(), store::by_id<record>(id); }
#define DEFINE_BY_IDENT(list, record) \
    DEFINE_NEXT(list, record) \
    const record *okue_list_get_##list##_by_ident(const char *ident) \
    { \
        return client_call(), store::by_text<record>(ident); \
    }
// clang-format off
OKUE_LISTS_BY_ID(DEFINE_BY_ID)
OKUE_LISTS_BY_IDENT(DEFINE_BY_IDENT)
DEFINE_NEXT(pushmail, pushmail_record)
DEFINE_NEXT(box, box_record)

const group_record *okue_list_get_group_by_id(uint32_t id) { return client_call(), store::by_id<group_record>(id); }
// clang-format on

const device_record *okue_list_get_device_by_ain(const char *ain)
{
    client_call();
    return store::find<device_record>({.text = ain}, store::BY_UID);
}

const template_record *okue_list_get_specificTemplate_by_ain(const char *ain)
{
    client_call();
    return store::find<template_record>({.text = ain}, store::BY_UID);
}

const groupdevice_record *okue_list_get_groupdevice_by_grouphash(uint32_t hash)
{
    client_call();
    return store::find<device_record>({.number = hash}, store::BY_GROUP_HASH);
}

const groupdevice_record *okue_list_get_groupdevice_by_name(const char *name)
{
    for (const device_record *device : walk(okue_list_get_next_device))
        if (device->has(FUNCTION_GROUP) && device->name == name)
            return device;
    return nullptr;
}

const box_record *okue_list_get_box_by_mac_address(const uint8_t mac[6])
{
    client_call();
    return store::by_text<box_record>({reinterpret_cast<const char *>(mac), sizeof(mac_address)});
}

const smarthome_defaults_record *okue_list_get_smarthome_defaults()
{
    return client_call(), store::find<smarthome_defaults_record>();
}
const box_master_record *okue_list_get_is_box_master() { return client_call(), store::find<box_master_record>(); }
const matter_integration_record *okue_list_get_matter_integration()
{
    return client_call(), store::find<matter_integration_record>();
}

uint32_t okue_device_count() { return store::count(store::device_kind); }

uint32_t okue_non_group_device_count()
{
    uint32_t count = 0;
    for (const device_record *device : walk(okue_list_get_next_device))
        count += !device->has(FUNCTION_GROUP | FUNCTION_TEMPLATE) && !is_template_id(device->id);
    return count;
}
