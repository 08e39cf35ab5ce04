#include "core/send.h"

bool send_bytes(recipient to, command_code code, const void *payload, size_t length)
{
    if (length > UINT16_MAX) {
        errno = EMSGSIZE;
        return false;
    }
    if (to.by_record)
        return okue_send_payload(to.device, code, payload, length) != 0;
    return okue_send_payload_enh(to.id, code, payload, length) != 0;
}

bool send_padded(recipient to, command_code code, const void *fields, size_t length)
{
    // The client library may read the payload word by word.
    alignas(uint64_t) command_payload payload{};
    memcpy(payload.data(), fields, length);
    return send_bytes(to, code, payload.data(), payload.size());
}

bool send_socket_message(const socket_message &message)
{
    return socket_write_whole(global_data.socket, &message, sizeof message + message.body_length);
}
