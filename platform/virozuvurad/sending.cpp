// A payload travels as a command message, so the service needs only one decoder.
#include "platform/virozuvurad/controls.h"
#include "protocol/client/catalogue.h"
#include "protocol/socket.h"

int okue_send_payload_enh(uint32_t id, uint32_t code, const void *payload, uint16_t length)
{
    client_call();
    if (controls.send.fires()) {
        errno = EIO;
        return 0;
    }
    const socket_message header{.type = SOCKET_MSG_COMMAND, .body_length = sizeof(command_address) + length};
    const command_address address{.id = id, .code = code};
    std::string message(reinterpret_cast<const char *>(&header), sizeof header);
    message.append(reinterpret_cast<const char *>(&address), sizeof address);
    message.append(static_cast<const char *>(payload), length);
    return socket_write_whole(global_data.socket, message.data(), message.size());
}

int okue_send_payload(const device_record *device, uint32_t code, const void *payload, uint16_t length)
{
    return okue_send_payload_enh(device ? device->id.get() : NO_DEVICE, code, payload, length);
}

// There is no radio to move, so the service only journals this, under a code of the stand-in's own.
int okue_boxmove_dect_prepare()
{
    constexpr uint32_t BOXMOVE_PREPARE = 1001;
    return okue_send_payload_enh(NO_DEVICE, BOXMOVE_PREPARE, "", 0);
}
