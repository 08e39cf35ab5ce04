// What code that knows nothing of Lua may ask of the running call: lock breaks, waits and memory.
#pragma once

#include "protocol/client.h"

inline bool client_initialised() { return global_data.initialised != 0; }

// Gives other processes a turn. No record pointer survives this.
void REST_shmmutex_unlock_lock();

// How long to wait for the service to apply a command.
struct patience {
    unsigned rounds;
    unsigned pause_ms;
};
constexpr patience USUAL_PATIENCE{.rounds = 500, .pause_ms = 10};

void pause_unlocked(unsigned milliseconds);

// Pauses, at least once, until `done()` holds; false when patience runs out. No record pointer survives this.
template <class Done> bool wait_for_service(patience limit, Done done)
{
    for (unsigned round = 0; round < limit.rounds; round++) {
        pause_unlocked(limit.pause_ms);
        if (done())
            return true;
    }
    return false;
}

// Tells the running call apart from the calls around it, while it runs. Null outside a locked wrapper,
// where nothing that a call owns is released.
const void *running_call();

// Hands a resource to the running call, which releases it when it ends. Gives it back, or null (having
// released it) when the call owns too much already or no locked wrapper runs. A null resource stays null.
void *call_adopt_resource(void *resource, void (*release)(void *));

template <class T> T *call_adopt(T *resource, void (*release)(void *) = slab_cbcontext_free)
{
    return static_cast<T *>(call_adopt_resource(resource, release));
}

// A zeroed slab block that the call owns, or null, as outside a locked wrapper. An empty one is granted too.
void *call_alloc_bytes(size_t count, size_t size, const char *file = __builtin_FILE(), int line = __builtin_LINE());

template <class T> T *call_alloc(size_t count = 1, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    return static_cast<T *>(call_alloc_bytes(count, sizeof(T), file, line));
}

// Releases early, which a loop must. Null is ignored.
void call_release(const void *resource);
