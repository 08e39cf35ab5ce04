// The client library's calls for wall displays.
#pragma once

#include "protocol/client.h"

// Fills `out` with at most `max` of the device's widgets, and answers their number.
OKU_EXPORT uint32_t okue_list_get_buttonwidgets_by_id(uint32_t id, const buttonwidgets_record *out[], uint32_t max);

// for (const buttonwidgets_record *widget : widget_list(id))
struct widget_list {
    static constexpr uint32_t CAPACITY = 16;

    explicit widget_list(uint32_t id)
    {
        count = std::min(okue_list_get_buttonwidgets_by_id(id, widgets, CAPACITY), CAPACITY);
    }
    const buttonwidgets_record *const *begin() const { return widgets; }
    const buttonwidgets_record *const *end() const { return widgets + count; }

    const buttonwidgets_record *widgets[CAPACITY];
    uint32_t count;
};
