// The client library's access to the router's USP data model.
#pragma once

#include "protocol/linkage.h"

struct oku_usp_session;

// `on_result` gets each text that a query answers, before the query returns. Null when there is no session.
OKU_EXPORT oku_usp_session *oku_usp_alloc_session(void (*on_result)(void *context, const char *text), void *context);
OKU_EXPORT void oku_usp_free_session(oku_usp_session *session);

// 0, or a USP error code.
OKU_EXPORT int oku_usp_query(oku_usp_session *session, const char *path, int a, int, int, int b);
