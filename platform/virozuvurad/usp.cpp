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
    struct row {
        std::string_view path;
        const char *value;
        bool answers; // a table without rows gives no answer; a value that is not set answers with no text
    };
    static constexpr row MODEL[] = {
        {"Device.DeviceInfo.ProvisioningCode", nullptr, true},
        {"Device.DeviceInfo.ModelName", "Stand-in router", true},
        {"Device.DeviceInfo.SerialNumber", "02005E100001", true},
        {"Device.Hosts.Host.", nullptr, false},
    };
    const bool partial = std::string_view(path).ends_with('.');
    int error = USP_INVALID_PATH;
    for (const row &known : MODEL) {
        if (partial ? !known.path.starts_with(path) : known.path != path)
            continue;
        error = 0;
        if (known.answers)
            session->on_result(session->context, known.value);
    }
    return error;
}
