// Commands for any device.
#pragma once

#include "protocol/socket.h"

constexpr uint32_t DELETE_DEVICE = 4;

// CMD_DELETE
struct delete_payload {
    be<uint32_t> operation = DELETE_DEVICE;
};

// CMD_SET_NAME
struct name_payload {
    uint8_t reserved[4];
    name_text name;
};
PIN_SIZE(name_payload, 84);

// CMD_SORT_DEVICES, as a socket message
struct sort_payload {
    be<uint32_t> id;
    be<uint32_t> position; // from 1
};

// SOCKET_MSG_ULE_UPDATE_SEARCH
struct update_search_message {
    socket_message header;
    be<uint16_t> id;
    uint8_t padding[1470];
};
PIN_SIZE(update_search_message, 1480);

// CMD_TOUCH_BUTTON
struct touch_payload {
    be<uint32_t> pressed = 1;
};
