#include "protocol/client/buttons.h"

#include "platform/virozuvurad/store.h"

uint32_t okue_list_get_buttonwidgets_by_id(uint32_t id, const buttonwidgets_record *out[], uint32_t max)
{
    uint32_t count = 0;
    for (auto *widget = store::next<buttonwidgets_record>(nullptr); widget && count < max; widget = store::next(widget))
        if (widget->id == id)
            out[count++] = widget;
    return count;
}
