// Handing commands to the service. Each function answers false, with errno, when it could not.
#pragma once

#include "protocol/client.h"
#include "protocol/socket.h"

// A command goes to a device id (okue_send_payload_enh) or to a device record, which may be null
// (okue_send_payload).
struct recipient {
    recipient(uint32_t device_id) : id(device_id) {}
    template <class Id> recipient(be<Id> device_id) : id(device_id) {}
    recipient(const device_record *record) : device(record), by_record(true) {}

    uint32_t id = NO_DEVICE;
    const device_record *device = nullptr;
    bool by_record = false;
};

// Sends exactly these bytes.
bool send_bytes(recipient to, command_code code, const void *payload, size_t length);

// Sends these bytes at the start of a zeroed command_payload.
bool send_padded(recipient to, command_code code, const void *fields, size_t length);

template <class Fields> bool send_command(recipient to, command_code code, const Fields &fields)
{
    static_assert(sizeof(Fields) <= COMMAND_PAYLOAD_SIZE && alignof(Fields) == 1);
    return send_padded(to, code, &fields, sizeof fields);
}

// For the payloads that travel at their own length.
template <class Payload> bool send_short_command(recipient to, command_code code, const Payload &payload)
{
    static_assert(alignof(Payload) == 1);
    return send_bytes(to, code, &payload, sizeof payload);
}

// Writes the header and the body that follows it in memory to the service's socket.
bool send_socket_message(const socket_message &message);
