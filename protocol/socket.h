// Messages on the service's socket.
#pragma once

#include "protocol/commands.h"

#include <cerrno>
#include <sys/socket.h>

enum socket_message_type : uint32_t {
    SOCKET_MSG_COMMAND = 0,
    SOCKET_MSG_ULE_UPDATE_SEARCH = 3,
    SOCKET_MSG_STATISTIC_REQUEST = 5,
};

// The head of every message; body_length bytes follow it.
struct socket_message {
    be<uint32_t> type;
    be<uint32_t> body_length;
};
PIN_SIZE(socket_message, 8);

// The start of a SOCKET_MSG_COMMAND body; the command's fields follow it.
struct command_address {
    be<uint16_t> id;
    uint8_t reserved[2];
    be<uint32_t> code;
};
PIN_SIZE(command_address, 8);

template <class Fields> struct command_message {
    socket_message header;
    command_address address;
    Fields fields;
};

// Half a message would shift everything after it on the stream, so this goes on after a short
// write or a signal. A closed socket is an error in errno, never a SIGPIPE.
inline bool socket_write_whole(int descriptor, const void *data, size_t size)
{
    const auto *next = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = send(descriptor, next, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= written;
    }
    return true;
}
