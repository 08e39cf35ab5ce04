// Devices, and the records that tie them together: modules with their units, and groups.
#pragma once

#include "protocol/fields.h"

// The bits of a device's FunctionBitMask and of a template's unit mask.
enum function_class : uint32_t {
    // These are bit values to be combined in a mask, not consecutive numbers. Bit 22 has no name
    // here, so FUNCTION_ILLUMINANCE is 0x800000.
    FUNCTION_ETSI_DEVICE = 1u << 0,
    FUNCTION_SMARTMETER = 1u << 1,
    FUNCTION_LIGHT = 1u << 2,
    FUNCTION_BUTTON = 1u << 3,
    FUNCTION_ALERT = 1u << 4,
    FUNCTION_ZEL_BUTTON = 1u << 5,
    FUNCTION_THERMOSTAT = 1u << 6,
    FUNCTION_POWER_METER = 1u << 7,
    FUNCTION_TEMPERATURE = 1u << 8,
    FUNCTION_PLUG_SOCKET = 1u << 9,
    FUNCTION_REPEATER = 1u << 10,
    FUNCTION_MICROPHONE = 1u << 11,
    FUNCTION_GROUP = 1u << 12,
    FUNCTION_ETSI_UNIT = 1u << 13,
    FUNCTION_TEMPLATE = 1u << 14,
    FUNCTION_ON_OFF = 1u << 15,
    FUNCTION_LEVEL = 1u << 16,
    FUNCTION_COLOR = 1u << 17,
    FUNCTION_BLIND = 1u << 18,
    FUNCTION_ZIGBEE = 1u << 19,
    FUNCTION_HUMIDITY = 1u << 20,
    FUNCTION_WIDGET_SCREEN = 1u << 21,
    FUNCTION_ILLUMINANCE = 1u << 23,
};

enum product_code : uint32_t {
    PRODUCT_WIDGET_SCREEN = 0x60002,
    PRODUCT_COMET = 0x60004,
    PRODUCT_QN520 = 0x60005,
    PRODUCT_THERMOSTAT_A = 0x60006,
    PRODUCT_THERMOSTAT_B = 0x60007,
    PRODUCT_THERMOSTAT_C = 0x6000B,
    PRODUCT_KEYPAD = 0x6000C,
    PRODUCT_MXR730 = 0x6000E,
    PRODUCT_QW318N = 0x1000000,
};

enum : uint8_t { DEVICE_ABSENT = 0, DEVICE_DISCONNECTED = 1, DEVICE_CONNECTED = 2 };
enum : uint8_t { BUSY_TRANSMISSION = 1, BUSY_SUBSCRIPTION = 2 };
enum : uint16_t { POWER_SOURCE_BATTERY = 1, POWER_SOURCE_EXTERNAL = 2, POWER_SOURCE_UNKNOWN = 255 };
constexpr uint8_t BATTERY_UNKNOWN = 255;
constexpr uint32_t MANUFACTURER_ZEL = 2932;
constexpr uint32_t FIRST_REMOTE_DEVICE_ID = 20000; // from here on, devices subscribed at another router

// One per device, unit, group and template.
struct device_record {
    uint8_t state;
    // The number in a reserved field's name is its byte offset in the record, which helps to check
    // the layout by hand when a field changes.
    uint8_t reserved_1[3];
    be<uint32_t> update_present;
    be<uint32_t> id;
    be<uint32_t> manufacturer;
    be<uint32_t> product_code;
    uid_text ain;
    name_text name;
    text<20> version; // "<major>.<minor>"
    uint8_t reserved_140[4];
    be<uint32_t> function_mask;
    be<uint32_t> group_hash; // 0: in no group
    be<uint32_t> sort_index;
    be<uint32_t> poll_interval;
    be<uint32_t> poll_timeout;
    uint8_t reserved_164[4];
    be<uint64_t> last_connection_time;
    uint8_t busy;
    uint8_t battery_percent;
    uint8_t battery_low;
    text<32> product_name;
    // The single bytes before the texts put this one at the odd offset 211. Its 33 bytes end at
    // 244, where the radio base follows without a gap.
    text<33> firmware_version;
    mac_address radio_base;
    be<uint16_t> power_source;
    uint8_t meter_data_unavailable;
    uint8_t reserved_253[3];
    be<uint32_t> status_flags;

    // A disconnected device still counts as present; only DEVICE_ABSENT does not. Use connected()
    // where the device must be reachable.
    bool present() const { return state != DEVICE_ABSENT; }
    bool connected() const { return state == DEVICE_CONNECTED; }
    // One matching bit is enough: has(FUNCTION_LIGHT | FUNCTION_COLOR) holds for a lamp without
    // colour. To require several functions, ask for each by itself. A mask of 0 gives false.
    bool has(uint32_t any_of_functions) const { return (function_mask & any_of_functions) != 0; }
    // Either sign suffices, so a display is recognised by its product code even while its function
    // mask lacks the screen bit.
    bool is_wall_display() const { return product_code == PRODUCT_WIDGET_SCREEN || has(FUNCTION_WIDGET_SCREEN); }
    // Goes by the first character of the AIN alone and does not look at FUNCTION_ZIGBEE, so the
    // two can differ.
    bool has_zigbee_ain() const { return ain.whole()[0] == 'Z'; }
    // The product code holds the model in its upper 16 bits and the sub-model in its lower 16.
    // PRODUCT_COMET, 0x60004, gives model 6 and sub-model 4; PRODUCT_QW318N, 0x1000000, gives 256
    // and 0.
    uint16_t model() const { return product_code >> 16; }
    uint16_t sub_model() const { return product_code & 0xFFFF; }
};
PIN_OFFSET(device_record, function_mask, 144);
PIN_OFFSET(device_record, last_connection_time, 168);
PIN_OFFSET(device_record, firmware_version, 211);
PIN_SIZE(device_record, 260);

using groupdevice_record = device_record;

// A device as the container of its units.
struct etsi_module_record {
    uint8_t in_use;
    uint8_t reserved_1[3];
    be<uint32_t> id;
    uint8_t reserved_8[6];
    be<uint16_t> discriminator;
};
PIN_SIZE(etsi_module_record, 16);

enum etsi_unit_type : uint32_t {
    UNIT_TYPE_BLIND = 281,
    UNIT_TYPE_LAMELLAR = 282,
    UNIT_TYPE_DOOR_CONTACT = 513,
    UNIT_TYPE_WINDOW_CONTACT = 514,
    UNIT_TYPE_MOTION = 515,
    UNIT_TYPE_SMOKE = 516,
    UNIT_TYPE_GAS = 517,
    UNIT_TYPE_FLOOD = 518,
    UNIT_TYPE_GLASS_BREAK = 519,
    UNIT_TYPE_VIBRATION = 520,
};

struct etsi_unit_record {
    be<uint32_t> id; // of the unit's own device record
    be<uint16_t> unit_id;
    uint8_t reserved_6[2];
    be<uint32_t> owner_id;
    be<uint32_t> unit_type;
    be<uint16_t> interfaces[10]; // 0: empty
    // group_record has the same two bytes, but at offset 32 instead of 36, so code that serves
    // both must go through the right type.
    uint8_t sunset_simulation;
    uint8_t sunrise_simulation;
    uint8_t reserved_38[2];

    // Types 513 and 514 only; the motion, smoke and other sensors that follow them are not
    // contacts.
    bool is_contact() const { return unit_type == UNIT_TYPE_DOOR_CONTACT || unit_type == UNIT_TYPE_WINDOW_CONTACT; }
};
PIN_OFFSET(etsi_unit_record, sunset_simulation, 36);
PIN_SIZE(etsi_unit_record, 40);

constexpr size_t GROUP_TABLE_SIZE = 200;

struct group_record {
    uint8_t in_use;
    uint8_t reserved_1;
    // Ids have 16 bits here but 32 in device_record, so a value above 65535 would not fit.
    be<uint16_t> id;
    be<uint16_t> master_id;
    uint8_t reserved_6[26];
    uint8_t sunset_simulation;
    uint8_t sunrise_simulation;
    uint8_t reserved_34[2];
};
PIN_OFFSET(group_record, sunset_simulation, 32);
PIN_SIZE(group_record, 36);
