// The message that asks the service to bring a device's statistics up to date.
#pragma once

#include "protocol/records/statistics.h"
#include "protocol/socket.h"

struct statistic_request_entry {
    be<uint16_t> id;
    uint8_t reserved[2];
    be<uint32_t> kind;
};

// SOCKET_MSG_STATISTIC_REQUEST. Each form has a fixed total length, far more than its entries need.
struct statistic_request_message {
    socket_message header;
    be<uint16_t> entry_count;
    uint8_t reserved[2];
    statistic_request_entry entries[6];
    uint8_t padding[1452];
};
PIN_SIZE(statistic_request_message, 1512);
