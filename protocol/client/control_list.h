// The client library's searches in the control list. Both take null, and give null when there is nothing.
#pragma once

#include "protocol/client.h"

OKU_EXPORT const control_record *zel_home__controlList_getById(const control_list_record *list, uint32_t id);
OKU_EXPORT const control_item *zel_home__controlList_searchItemInControl_byType(const control_record *control,
                                                                                uint32_t type);
