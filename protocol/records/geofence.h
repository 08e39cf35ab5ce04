// Geofence zones, and the phone apps' registrations to them.
#pragma once

#include "protocol/fields.h"

enum zone_type : uint32_t { ZONE_UNKNOWN = 0, ZONE_HOME = 1 };

struct geofence_zone_record {
    text<256> name;
    uid_text ident;
    uint8_t reserved_276[4];
    be<double> latitude;
    be<double> longitude;
    be<uint32_t> radius;
    be<uint32_t> type;
};
PIN_SIZE(geofence_zone_record, 304);

enum geofence_state : uint32_t { GEOFENCE_LEFT = 0, GEOFENCE_ENTERED = 1, GEOFENCE_UNKNOWN = 255 };

struct geofence_registration_record {
    uid_text ident;
    uid_text zone;
    text<200> app_registration_id;
    uint8_t enabled;
    uint8_t reserved_241[3];
    be<uint32_t> state;
    be<uint64_t> last_enter_time;
    be<uint64_t> last_leave_time;
};
PIN_SIZE(geofence_registration_record, 264);
