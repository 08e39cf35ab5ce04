// The one record of settings that belong to the whole home.
#pragma once

#include "protocol/fields.h"

struct calendar_entry {
    uid_text ain;
    text<64> name;
};

struct palette_color {
    be<uint16_t> offered_hue; // as shown to the user
    uint8_t offered_saturation;
    uint8_t reserved_3;
    be<uint16_t> hue; // as a lamp holds it
    uint8_t saturation;
    uint8_t value;
    be<uint16_t> name_id;
    text<20> name;
};
PIN_SIZE(palette_color, 30);

struct smarthome_defaults_record {
    be<uint32_t> electricity_rate; // hundredths
    be<uint32_t> co2_emission;
    calendar_entry calendars[200];
    be<double> latitude;
    be<double> longitude;
    palette_color palette[36]; // a colour's preset id is its index plus 1
    be<uint16_t> color_temperatures[9];
    uint8_t geofence_enabled;
    uint8_t reserved_17923[5];
};
PIN_OFFSET(smarthome_defaults_record, latitude, 16808);
PIN_OFFSET(smarthome_defaults_record, geofence_enabled, 17922);
