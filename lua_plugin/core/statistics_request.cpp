#include "core/statistics_request.h"

#include "core/running_call.h"
#include "core/send.h"
#include "protocol/payloads/statistics_request.h"

struct request_form {
    uint16_t total_length;
    uint16_t kind_count;
    statistic_kind kinds[6];
};

// By refresh_mode.
static constexpr request_form FORMS[] = {
    {1504, 5, {STATISTIC_CURRENT, STATISTIC_VOLTAGE, STATISTIC_POWER, STATISTIC_ENERGY, STATISTIC_TEMPERATURE}},
    {1488, 1, {STATISTIC_HISTORY}},
    {1512,
     6,
     {STATISTIC_CURRENT, STATISTIC_VOLTAGE, STATISTIC_POWER, STATISTIC_ENERGY, STATISTIC_TEMPERATURE,
      STATISTIC_HISTORY}},
    {1512, 2, {STATISTIC_ENERGY, STATISTIC_HISTORY}},
};

bool okulua_socket_send_refresh(uint32_t id, refresh_mode mode)
{
    auto *message = client_initialised() ? call_alloc<statistic_request_message>() : nullptr;
    if (!message)
        return true;

    const request_form &form = FORMS[mode];
    message->header = {.type = SOCKET_MSG_STATISTIC_REQUEST, .body_length = form.total_length - sizeof(socket_message)};
    message->entry_count = form.kind_count;
    for (size_t i = 0; i < form.kind_count; i++)
        message->entries[i] = {.id = id, .kind = form.kinds[i]};
    const bool written = send_socket_message(message->header);
    call_release(message);
    return written;
}
