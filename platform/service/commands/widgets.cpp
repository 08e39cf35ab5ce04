// Wall displays.
#include "platform/service/commands.h"
#include "protocol/payloads/widget.h"

// A band is sent by its number from 0, and stored by its code from 1.
static uint16_t item_of(uint32_t mode, const uid_text &item)
{
    // Text that is no number reads as 0. For a mode that lists bands, "2" is stored as 3; for
    // other numbered modes it stays 2.
    if (widget_lists_numbers(mode))
        return strtoul(item.terminated(), nullptr, 10) + widget_lists_bands(mode);
    const device_record *device = okue_list_get_device_by_ain(item.terminated());
    // An address that names no device gives 0 but still takes its place in the list.
    return device ? device->id.get() : 0;
}

static const on_command place_widget(CMD_SCREEN_WIDGET, [](const command &received) {
    const auto payload = received.as<screen_widget_payload>();
    if (!okue_list_get_zelbutton_by_id(received.id))
        return;
    buttonwidgets_record widget{.id = received.id,
                                .screen = payload.screen,
                                .mode = payload.mode,
                                .position = payload.position,
                                .name = payload.name,
                                .toggle_back_time = payload.toggle_back_time};
    // The two arrays are capped separately, each by its own length, so a large count in the
    // message overruns neither.
    widget.item_count = std::min<size_t>(payload.count, std::size(widget.items));
    widget.uid_count = std::min<size_t>(payload.count, std::size(widget.uids));
    for (size_t i = 0; i < widget.item_count; i++)
        widget.items[i] = item_of(payload.mode, payload.items[i]);
    // The texts are kept as sent beside the numbers, so an address that resolved to 0 is not lost.
    std::copy_n(payload.items, widget.uid_count, widget.uids);
    store::put(widget);
});

static const on_command configure_screen(CMD_SCREEN_CONFIG, [](const command &received) {
    const auto payload = received.as<screen_config_payload>();
    auto *display = store::by_id<zelbutton_record>(received.id);
    if (!display)
        return;
    if (payload.step == SCREEN_SET_DEFAULT)
        display->default_screen = payload.screen;
    // Only the two chart steps may touch the setting; without this condition any other step would
    // switch the chart off.
    if (payload.step == SCREEN_CHART_ON || payload.step == SCREEN_CHART_OFF)
        display->temperature_chart = payload.step == SCREEN_CHART_ON;
    // Both clearing steps remove the widgets of the named screen on this display and leave its
    // other screens as they are.
    if (payload.step == SCREEN_CLEAR || payload.step == SCREEN_CLEAR_TEMPERATURE)
        for (const buttonwidgets_record *widget : store::all<buttonwidgets_record>())
            if (widget->id == received.id && widget->screen == payload.screen)
                store::erase(widget);
});
