// Subscriptions and Matter. There is no radio, so a subscription stays pending until it is stopped.
#include "platform/service/commands.h"
#include "protocol/payloads/radio.h"

#include <ctime>

static subscription_entry *running_subscription(box_record *base)
{
    for (subscription_entry &entry : base->subscriptions)
        if (entry.uid != uuid_bytes{} && entry.uid == base->active_subscription && entry.running())
            return &entry;
    return nullptr;
}

static subscription_state first_state(const box_record *base, const subscription_start_payload &payload)
{
    if (payload.dect && base->dect_available)
        return SUBSCRIPTION_DECT_PENDING;
    return payload.zigbee && base->zigbee_available ? SUBSCRIPTION_ZIGBEE_PENDING : SUBSCRIPTION_GENERIC_ERROR;
}

static const on_command start_subscription(CMD_SUBSCRIPTION_START, [](const command &received) {
    const auto payload = received.as<subscription_start_payload>();
    auto *base = const_cast<box_record *>(okue_list_get_box_by_mac_address(payload.radio_base.data()));
    if (!base)
        return;

    const subscription_entry *running = running_subscription(base);
    const subscription_entry started{.uid = payload.uid,
                                     .state = running ? SUBSCRIPTION_ALREADY_RUNNING : first_state(base, payload),
                                     .time = time(nullptr)};
    if (started.running())
        base->active_subscription = started.uid;

    // The newest comes first, and pushes out the oldest that is not running.
    subscription_entry *first = base->subscriptions.data();
    subscription_entry *dropped = &base->subscriptions.back();
    if (dropped == running)
        dropped--;
    std::copy_backward(first, dropped, dropped + 1);
    *first = started;
});

static const on_command stop_subscription(CMD_SUBSCRIPTION_STOP, [](const command &received) {
    for (box_record *base : store::all<box_record>()) {
        subscription_entry *running = running_subscription(base);
        if (running && running->uid == received.as<subscription_stop_payload>().uid) {
            running->state = SUBSCRIPTION_ABORTED_BY_USER;
            base->active_subscription = {};
        }
    }
});

static const on_command set_matter(CMD_MATTER_COMPOSED, [](const command &received) {
    store::put(matter_integration_record{received.as<matter_payload>().composed_devices_enabled});
});
