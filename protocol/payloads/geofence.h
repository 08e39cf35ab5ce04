// The commands for geofence zones and registrations. They travel at their own length.
#pragma once

#include "protocol/records/geofence.h"

// The values follow from the order, 0 to 3, and travel in the payloads, so a new operation belongs
// at the end. A zeroed payload reads as GEOFENCE_CREATE.
enum geofence_operation : uint32_t { GEOFENCE_CREATE, GEOFENCE_EDIT, GEOFENCE_DELETE, GEOFENCE_SET_STATE };

// CMD_GEOFENCE_ZONE
struct geofence_zone_payload {
    be<geofence_operation> operation;
    uint8_t reserved_4[4];
    uid_text ident;
    text<256> name;
    // The fields before it take 4 + 4 + 20 + 256 = 284 bytes. As they have alignment 1, the
    // compiler adds no padding, and these four bytes bring latitude to 288.
    uint8_t reserved_284[4];
    be<double> latitude;
    be<double> longitude;
    be<uint32_t> radius;
    be<uint32_t> type;

    // Compares the reserved bytes too, but a text only up to its NUL.
    bool operator==(const geofence_zone_payload &) const = default;
};
PIN_OFFSET(geofence_zone_payload, latitude, 288);
PIN_SIZE(geofence_zone_payload, 312);

// CMD_GEOFENCE_REGISTRATION, to create, edit or delete
struct geofence_registration_payload {
    be<geofence_operation> operation;
    uint8_t reserved_4[4];
    uid_text ident;
    uid_text zone;
    text<200> app_registration_id;
    uint8_t enabled;
    uint8_t reserved_249[7];

    bool operator==(const geofence_registration_payload &) const = default;
};
PIN_SIZE(geofence_registration_payload, 256);

// CMD_GEOFENCE_REGISTRATION, to say where the phone is
struct geofence_state_payload {
    be<geofence_operation> operation = GEOFENCE_SET_STATE;
    uint8_t reserved_4[4];
    uid_text ident;
    be<uint32_t> state;
    be<uint64_t> last_enter_time;
    be<uint64_t> last_leave_time;
    // Fills the 48 bytes before it up to 256, the size of geofence_registration_payload, which
    // shares the command; `operation` tells the two layouts apart.
    uint8_t reserved_48[208];

    bool operator==(const geofence_state_payload &) const = default;
};
PIN_SIZE(geofence_state_payload, 256);

inline geofence_zone_payload zone_deletion(std::string_view ident)
{
    // The fields not named here become zero, so only the ident, cut to 19 characters, tells which
    // zone is meant.
    return {.operation = GEOFENCE_DELETE, .ident = ident};
}

inline geofence_registration_payload registration_deletion(std::string_view ident)
{
    return {.operation = GEOFENCE_DELETE, .ident = ident};
}
