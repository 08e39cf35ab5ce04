// One call from Lua into the library: the lock bracket around it, and what it owns meanwhile.
//
// A Lua error is a longjmp past every destructor, so the bracket is the one place that cleans up.
#pragma once

#include "core/lua_values.h"
#include "protocol/client.h"

inline bool client_initialised() { return global_data.initialised != 0; }

// Runs `implementation` under the shared-memory mutex, or without it when the client library is
// not ready. Afterwards, also after a Lua error, the mutex is free and all that the call owned is
// released. When given, `uninitialised` runs instead while the initialised flag is clear.
int run_locked(lua_State *L, lua_CFunction implementation, lua_CFunction uninitialised = nullptr);

// Raises a Lua error with the caller's position. Unlike luaL_error it knows all of printf.
[[noreturn]] void raise_error(lua_State *L, const char *format, ...) __attribute__((format(printf, 2, 3)));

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

// Hands a resource to the running call, which releases it when it ends. Gives it back, or null
// (having released it) when the call owns too much already. A null resource stays null.
void *call_adopt_resource(void *resource, void (*release)(void *));

template <class T> T *call_adopt(T *resource, void (*release)(void *) = slab_cbcontext_free)
{
    return static_cast<T *>(call_adopt_resource(resource, release));
}

// A zeroed slab block that the call owns, or null. An empty one is granted too.
void *call_alloc_bytes(size_t count, size_t size, const char *file = __builtin_FILE(), int line = __builtin_LINE());

template <class T> T *call_alloc(size_t count = 1, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    return static_cast<T *>(call_alloc_bytes(count, sizeof(T), file, line));
}

// Releases early, which a loop must. Null is ignored.
void call_release(const void *resource);

// Pops a string or number and keeps its text alive until the call ends.
const char *call_keep_text(lua_State *L);
