#include "protocol/client/control_list.h"

const control_record *zel_home__controlList_getById(const control_list_record *list, uint32_t id)
{
    const control_record *control = list ? list->next(nullptr) : nullptr;
    while (control && !(control->in_use && control->id == id))
        control = list->next(control);
    return control;
}

const control_item *zel_home__controlList_searchItemInControl_byType(const control_record *control, uint32_t type)
{
    if (control)
        for (const control_item &item : control->items())
            if (item.type == type)
                return &item;
    return nullptr;
}
