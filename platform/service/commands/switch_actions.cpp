// What alerts and buttons act on. The service stores it; nothing ever fires.
#include "platform/service/commands.h"
#include "protocol/payloads/switch_action.h"

// Overlays a switch-action message on its header and address texts, resolves the addresses to
// device ids and writes the resulting config over the alert or button record that has the
// command's id.
struct received_action {
    switch_action_payload head;
    uid_text destinations[MAX_ACTION_DESTINATIONS];
};

// Destinations that name no device are dropped.
static switch_action_config config_from(const received_action &action)
{
    const switch_action_payload &head = action.head;
    switch_action_config config{
        .settings = head.settings, .endmonth = head.endmonth, .endday = head.endday, .sun = head.sun};
    // The count comes from the message, so it is capped at the array's length. Ids are packed: of
    // three addresses with the second unknown, two ids are kept, at 0 and 1.
    for (size_t i = 0; i < std::min<size_t>(head.childrenCount, MAX_ACTION_DESTINATIONS); i++)
        if (const device_record *device = okue_list_get_device_by_ain(action.destinations[i].terminated()))
            config.childrenids[config.childrenCount++] = uint16_t(device->id);
    return config;
}

static const on_command set_action(CMD_SWITCH_ACTION_CONFIG, [](const command &received) {
    const switch_action_config config = config_from(received.as<received_action>());
    if (auto *alert = store::by_id<alert_record>(received.id))
        alert->config = config;
    if (auto *button = store::by_id<button_record>(received.id))
        button->config = config;
});
