// A USP data model of a few fixed paths. A path that ends in a point answers all that begin with it.
#include "protocol/client/usp.h"
#include "protocol/client.h"

constexpr int USP_INVALID_PATH = 7026;

struct oku_usp_session {
    void (*on_result)(void *, const char *);
    void *context;
};

oku_usp_session *oku_usp_alloc_session(void (*on_result)(void *, const char *), void *context)
{
    auto *session = static_cast<oku_usp_session *>(slab_dmalloc(sizeof(oku_usp_session), __FILE__, __LINE__));
    if (session)
        *session = {on_result, context};
    return session;
}

void oku_usp_free_session(oku_usp_session *session) { slab_cbcontext_free(session); }

int oku_usp_query(oku_usp_session *session, const char *path, int, int, int, int)
{
    static constexpr std::pair<std::string_view, const char *> MODEL[] = {
        {"Device.DeviceInfo.ModelName", "Stand-in router"},
        {"Device.DeviceInfo.SerialNumber", "02005E100001"},
        {"Device.Hosts.Host.", nullptr}, // a table without rows
    };
    const bool partial = std::string_view(path).ends_with('.');
    int error = USP_INVALID_PATH;
    for (const auto &[known, value] : MODEL) {
        if (partial ? !known.starts_with(path) : known != path)
            continue;
        error = 0;
        if (value)
            session->on_result(session->context, value);
    }
    return error;
}
