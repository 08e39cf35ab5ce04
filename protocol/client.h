// The client library (libvirozuvurad): the shared database, its mutex, sending and memory.
// Its calls for single topics are in protocol/client/.
#pragma once

#include "protocol/linkage.h"
#include "protocol/records.h"

struct okue_global_data {
    uint32_t initialised;
    const control_list_record *control_list; // these three may be null
    const void *reserved;
    const group_record *groups;            // GROUP_TABLE_SIZE of them
    const time_entry_record *time_entries; // TIME_ENTRY_COUNT of them
    int socket;
};
static_assert(sizeof(void *) != 4 || offsetof(okue_global_data, socket) == 5 * 4);

struct okul_shared_memory;

OKU_EXPORT okue_global_data global_data;
OKU_EXPORT okul_shared_memory *global_shm;

OKU_EXPORT int okue_init();

// Shared between processes, blocking, not recursive.
OKU_EXPORT int okulSharedMemory_lock_mutex(okul_shared_memory *shm);
OKU_EXPORT int okulSharedMemory_unlock_mutex(okul_shared_memory *shm);

// Nonzero once the command is handed over; otherwise errno tells why not. The service applies it later.
OKU_EXPORT int okue_send_payload_enh(uint32_t id, uint32_t code, const void *payload, uint16_t length);
OKU_EXPORT int okue_send_payload(const device_record *device, uint32_t code, const void *payload, uint16_t length);

// Null when memory is exhausted.
OKU_EXPORT void *slab_dmalloc(size_t size, const char *file, int line);
OKU_EXPORT void *slab_dcalloc(size_t count, size_t size, const char *file, int line);
OKU_EXPORT void *slab_drealloc(void *block, size_t size, const char *file, int line);
OKU_EXPORT char *slab_dstrdup(const char *text, const char *file, int line);
OKU_EXPORT void slab_cbcontext_free(void *block);

// A record is given in place, or null, and is valid only while the mutex is held.
// A walk starts with a null `previous` and ends with a null result.
#define OKUE_LISTS_BY_ID(X) \
    X(device, device_record) \
    X(etsiModule, etsi_module_record) \
    X(etsiUnit, etsi_unit_record) \
    X(simpleonoff, simpleonoff_record) \
    X(switch, switch_record) \
    X(level_control, level_control_record) \
    X(color_control, color_control_record) \
    X(blind, blind_record) \
    X(micro, micro_record) \
    X(temperature, temperature_record) \
    X(humidity, humidity_record) \
    X(illuminance, illuminance_record) \
    X(multimeter, multimeter_record) \
    X(smartmeter, smartmeter_record) \
    X(hkr, hkr_record) \
    X(alert, alert_record) \
    X(button, button_record) \
    X(zelbutton, zelbutton_record) \
    X(specificTemplate, template_record)

#define OKUE_LISTS_BY_IDENT(X) \
    X(trigger, trigger_record) \
    X(preset, preset_record) \
    X(geofence_zone, geofence_zone_record) \
    X(geofence_registration, geofence_registration_record)

#define OKUE_DECLARE_BY_ID(list, record) \
    OKU_EXPORT const record *okue_list_get_##list##_by_id(uint32_t id); \
    OKU_EXPORT const record *okue_list_get_next_##list(const record *previous);
#define OKUE_DECLARE_BY_IDENT(list, record) \
    OKU_EXPORT const record *okue_list_get_##list##_by_ident(const char *ident); \
    OKU_EXPORT const record *okue_list_get_next_##list(const record *previous);
OKUE_LISTS_BY_ID(OKUE_DECLARE_BY_ID)
OKUE_LISTS_BY_IDENT(OKUE_DECLARE_BY_IDENT)

OKU_EXPORT const device_record *okue_list_get_device_by_ain(const char *ain);
OKU_EXPORT const template_record *okue_list_get_specificTemplate_by_ain(const char *ain);
OKU_EXPORT const group_record *okue_list_get_group_by_id(uint32_t id);
OKU_EXPORT const groupdevice_record *okue_list_get_groupdevice_by_grouphash(uint32_t hash);
OKU_EXPORT const groupdevice_record *okue_list_get_groupdevice_by_name(const char *name);
OKU_EXPORT const pushmail_record *okue_list_get_next_pushmail(const pushmail_record *previous);
OKU_EXPORT const box_record *okue_list_get_box_by_mac_address(const uint8_t mac[6]);
OKU_EXPORT const box_record *okue_list_get_next_box(const box_record *previous);
OKU_EXPORT const smarthome_defaults_record *okue_list_get_smarthome_defaults();
OKU_EXPORT const box_master_record *okue_list_get_is_box_master();
OKU_EXPORT const matter_integration_record *okue_list_get_matter_integration();

OKU_EXPORT uint32_t okue_device_count();
OKU_EXPORT uint32_t okue_non_group_device_count(); // nor templates

// A new identifier for a three-letter prefix, valid until the next call, or null. It may be in use already.
OKU_EXPORT const char *oku_identbuilder_build_ident_for(const char *prefix);

// for (const etsi_unit_record *unit : walk(okue_list_get_next_etsiUnit))
template <class Record> struct walk {
    using step = const Record *(*)(const Record *);

    explicit walk(step next) : next(next), current(next(nullptr)) {}
    walk begin() const { return *this; }
    std::nullptr_t end() const { return nullptr; }
    bool operator==(std::nullptr_t) const { return current == nullptr; }
    void operator++() { current = next(current); }
    const Record *operator*() const { return current; }

    step next;
    const Record *current;
};
template <class Record> walk(const Record *(*)(const Record *)) -> walk<Record>;
