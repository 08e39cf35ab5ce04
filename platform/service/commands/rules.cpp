// The control list. A unit has at most one item of each type; the service evaluates none of them.
#include "protocol/payloads/rules.h"
#include "platform/service/commands.h"

#include <map>
#include <string>

using controls_by_unit = std::map<uint32_t, std::map<uint32_t, control_item>>;

// Unpacks the list, lets `change` work on it, and packs it again unless it no longer fits.
template <class Change> static void change_controls(Change change)
{
    auto *list = store::find<control_list_record>();
    controls_by_unit controls;
    for (const control_record *control = list->next(nullptr); control; control = list->next(control))
        if (control->in_use)
            for (const control_item &item : control->items())
                controls[control->id].emplace(item.type, item);
    change(controls);

    std::string packed;
    const auto append = [&](const auto &part) { packed.append(reinterpret_cast<const char *>(&part), sizeof part); };
    for (const auto &[id, items] : controls) {
        append(control_record{1, sizeof(control_record) + items.size() * sizeof(control_item), id, items.size()});
        for (const auto &entry : items)
            append(entry.second);
    }
    if (packed.size() <= sizeof *list)
        *list = command{.data = packed}.as<control_list_record>();
}

// A rule for a unit without a device record comes without a recipient; its payload names the unit.
static const on_command set_rule(CMD_SWITCH_RULE, [](const command &received) {
    const rule_payload rule = received.as<rule_payload>();
    const uint32_t unit = received.id != NO_DEVICE ? received.id : rule.id.get();
    change_controls([&](controls_by_unit &controls) { controls[unit][rule.item.type] = rule.item; });
});

static const on_delete forget_rules([](const device_record &device) {
    change_controls([&](controls_by_unit &controls) { controls.erase(device.id); });
});
