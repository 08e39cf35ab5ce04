// What the client library knows about products.
#pragma once

#include "protocol/client.h"

OKU_EXPORT int okue_is_valid_rest_api_info_device(const device_record *device);
OKU_EXPORT char *okue_get_product_name_for(const device_record *device);           // a slab block, or null
OKU_EXPORT const char *okue_get_product_category_for(const device_record *device); // or null
OKU_EXPORT int device_batterylow_get(const device_record *device);                 // 0, 1, or else unknown
OKU_EXPORT int okue_boxmove_dect_prepare();                                        // 0 with errno when it fails
