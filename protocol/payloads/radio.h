// The commands for the radio bases: pairing, Zigbee codes and Matter.
#pragma once

#include "protocol/fields.h"

// CMD_SUBSCRIPTION_START
struct subscription_start_payload {
    uuid_bytes uid;
    mac_address radio_base;
    uint8_t dect;
    uint8_t zigbee;
    uint8_t resubscription; // needs `dect`
};
PIN_SIZE(subscription_start_payload, 25);

// CMD_SUBSCRIPTION_STOP
struct subscription_stop_payload {
    uuid_bytes uid;
};

// CMD_ZIGBEE_RESET_CODE
struct reset_code_payload {
    mac_address radio_base;
    std::array<uint8_t, 3> code;
};
PIN_SIZE(reset_code_payload, 9);

// CMD_ZIGBEE_INSTALL_CODE
struct install_code_payload {
    mac_address radio_base;
    uint8_t reserved[2];
    be<uint32_t> code_length;
    uint8_t code[18];
    uint8_t device_address[8]; // EUI-64
};
PIN_OFFSET(install_code_payload, device_address, 30);

// CMD_MATTER_COMPOSED
struct matter_payload {
    uint8_t composed_devices_enabled;
};
