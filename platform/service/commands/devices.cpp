// Commands for any device.
#include "platform/service/commands.h"
#include "protocol/payloads/device.h"

#include <ctime>

static auto &forgetters()
{
    static std::vector<void (*)(const device_record &)> all;
    return all;
}

on_delete::on_delete(void (*forget)(const device_record &)) { forgetters().push_back(forget); }

template <class Record, class Test> static void erase_where(Test matches)
{
    for (const Record *record : store::all<Record>())
        if (matches(*record))
            store::erase(record);
}

static std::vector<uint32_t> part_ids(uint32_t id)
{
    std::vector<uint32_t> ids;
    for (const etsi_unit_record *unit : walk(okue_list_get_next_etsiUnit))
        if (unit->owner_id == id)
            ids.push_back(unit->id);
    if (const zelbutton_record *button = okue_list_get_zelbutton_by_id(id))
        ids.insert(ids.end(), std::begin(button->sub_button_ids), std::end(button->sub_button_ids));
    return ids;
}

void delete_device(uint32_t id)
{
    const device_record *stored = okue_list_get_device_by_id(id);
    if (!stored)
        return;
    const device_record device = *stored;
    const std::vector<uint32_t> parts = part_ids(id);

    for (const auto forget : forgetters())
        forget(device);
    for (device_record *member : targets<device_record>(id))
        if (!member->has(FUNCTION_GROUP))
            member->group_hash = 0;
#define ERASE(list, record) store::erase(store::by_id<record>(id));
    OKUE_LISTS_BY_ID(ERASE)
    store::erase(store::by_id<group_record>(id));
    store::erase(store::by_text<pushmail_record>(device.ain));
    erase_where<buttonwidgets_record>([&](const auto &widget) { return widget.id == id; });
    erase_where<template_action_record>([&](const auto &action) { return action.id == id; });
    erase_where<hkr_window_sensor_record>(
        [&](const auto &pair) { return pair.thermostat == device.ain || pair.sensor == device.ain; });

    for (const uint32_t part : parts)
        delete_device(part);
}

static const on_command remove_device(CMD_DELETE, [](const command &received) { delete_device(received.id); });

static const on_command rename_device(CMD_SET_NAME, [](const command &received) {
    const name_text name = received.as<name_payload>().name;
    if (auto *device = store::by_id<device_record>(received.id))
        device->name = name;
    if (auto *record = store::by_id<template_record>(received.id))
        record->name = name;
});

static const on_command sort_device(CMD_SORT_DEVICES, [](const command &received) {
    const auto payload = received.as<sort_payload>();
    if (auto *device = store::by_id<device_record>(payload.id))
        device->sort_index = payload.position;
});

static const on_command touch_button(CMD_TOUCH_BUTTON, [](const command &received) {
    if (auto *button = store::by_id<button_record>(received.id))
        button->last_event_time = time(nullptr);
});
