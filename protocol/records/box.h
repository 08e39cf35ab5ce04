// The routers of the smart-home network and their radios.
#pragma once

#include "protocol/fields.h"

enum subscription_state : uint32_t {
    SUBSCRIPTION_INITIAL,
    SUBSCRIPTION_DECT_PENDING,
    SUBSCRIPTION_ZIGBEE_PENDING,
    SUBSCRIPTION_SUCCESS,
    SUBSCRIPTION_ALREADY_RUNNING,
    SUBSCRIPTION_ABORTED_BY_USER,
    SUBSCRIPTION_TIMEOUT,
    SUBSCRIPTION_GENERIC_ERROR,
};

// One pairing run.
struct subscription_entry {
    uuid_bytes uid; // all zero: empty entry
    uint8_t reserved_16[4];
    be<uint32_t> state;
    uint8_t reserved_24[4];
    be<uint32_t> time;
    text<24> device_uid;

    bool running() const { return state < SUBSCRIPTION_SUCCESS; }
};
PIN_SIZE(subscription_entry, 56);

// A radio base.
struct box_record {
    uint8_t reserved_0[4];
    mac_address mac;
    uint8_t zigbee_available;
    uint8_t dect_available;
    uuid_bytes active_subscription; // all zero: none
    uint8_t reserved_28[4];
    std::array<subscription_entry, 3> subscriptions;
};
PIN_SIZE(box_record, 200);

struct box_master_record {
    uint8_t reserved_0;
    uint8_t is_master;
};

struct matter_integration_record {
    uint8_t composed_devices_enabled;
};
