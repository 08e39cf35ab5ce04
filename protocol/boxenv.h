// The box-environment library (libboxenv), and the system's text and UUID helpers.
#pragma once

#include "protocol/fields.h"
#include "protocol/linkage.h"

OKU_EXPORT int boxenv_config_is(const char *feature);
OKU_EXPORT int qbconf_get_mac(int which, uint8_t mac[6]); // 0 on success

OKU_EXPORT int UTF8_strlen(const char *text); // -1 when the text is not UTF-8
OKU_EXPORT void uuid_create(uint8_t uuid[16]);
OKU_EXPORT char *Localize_WithTypes(int text_id, const char *types); // a slab block, or null
