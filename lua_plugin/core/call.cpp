#include "core/call.h"

#include "core/lua_tables.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr size_t MAX_OWNED = 16;
constexpr int STACK_ROOM = 64; // for the deepest builder and an error report on top of it

struct owned_resource {
    void *resource;
    void (*release)(void *);
};

struct call_frame {
    lua_CFunction implementation;
    call_frame *outer; // a host function or a metamethod may call back into the library
    bool holds_mutex;
    bool raised_here; // the error came from the implementation, not from Lua code that it called
    bool keeps_texts; // in a table of the registry, under the frame's address
    size_t owned_count;
    owned_resource owned[MAX_OWNED];
};

// The frame of the three functions that are registered without a wrapper.
call_frame unlocked_frame;
call_frame *current = &unlocked_frame;

bool mutex_held_by(const call_frame *frame)
{
    for (; frame; frame = frame->outer)
        if (frame->holds_mutex)
            return true;
    return false;
}

int enter_implementation(lua_State *L)
{
    luaL_checkstack(L, STACK_ROOM, "too many arguments");
    return current->implementation(L);
}

// The message handler of the protected call: it still sees which function raised.
int note_error_origin(lua_State *L)
{
    lua_Debug raiser;
    if (lua_getstack(L, 1, &raiser) && lua_getinfo(L, "f", &raiser)) {
        current->raised_here = lua_tocfunction(L, -1) == enter_implementation;
        lua_pop(L, 1);
    }
    return 1;
}

// Under lua_pcall the implementation has neither a name nor a Lua caller, so its errors lack both.
// The wrapper has both, and raises the error again as its own.
int raise_as_direct_call(lua_State *L)
{
    const char *message = lua_tostring(L, -1);
    int argument = 0;
    int reason_start = 0;
    if (sscanf(message, "bad argument #%9d to '?' (%n", &argument, &reason_start) == 1 && reason_start > 0) {
        std::string_view reason(message + reason_start);
        if (reason.ends_with(')'))
            reason.remove_suffix(1); // luaL_argerror puts it back
        luarest_pushlstring(L, reason.data(), reason.size());
        return luaL_argerror(L, argument, lua_tostring(L, -1));
    }
    // The interpreter's own errors, such as indexing nil, have no position in a C function either way.
    return std::string_view(message).starts_with("attempt to ") ? lua_error(L) : luaL_error(L, "%s", message);
}

} // namespace

int run_locked(lua_State *L, lua_CFunction implementation, lua_CFunction uninitialised)
{
    constexpr int HANDLER_SLOT = 1;
    const int argument_count = lua_gettop(L);
    lua_pushcfunction(L, enter_implementation);
    lua_insert(L, 1);
    lua_pushcfunction(L, note_error_origin);
    lua_insert(L, HANDLER_SLOT);

    call_frame frame{.outer = current};
    // The mutex is not recursive: a nested call works under the hold of the call around it.
    frame.holds_mutex = client_initialised() && global_shm && !mutex_held_by(frame.outer);
    if (frame.holds_mutex)
        okulSharedMemory_lock_mutex(global_shm);
    frame.implementation = uninitialised && !client_initialised() ? uninitialised : implementation;

    current = &frame;
    const int status = lua_pcall(L, argument_count, LUA_MULTRET, HANDLER_SLOT);
    while (frame.owned_count > 0)
        call_release(frame.owned[frame.owned_count - 1].resource);
    current = frame.outer;
    if (frame.holds_mutex)
        okulSharedMemory_unlock_mutex(global_shm);
    if (frame.keeps_texts) {
        lua_checkstack(L, 2);
        lua_pushlightuserdata(L, &frame);
        lua_pushnil(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }

    if (status == 0)
        return lua_gettop(L) - HANDLER_SLOT;
    return frame.raised_here && lua_type(L, -1) == LUA_TSTRING ? raise_as_direct_call(L) : lua_error(L);
}

void raise_error(lua_State *L, const char *format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    luaL_error(L, "%s", message);
    __builtin_unreachable();
}

void REST_shmmutex_unlock_lock() { pause_unlocked(0); }

void pause_unlocked(unsigned milliseconds)
{
    if (current->holds_mutex)
        okulSharedMemory_unlock_mutex(global_shm);
    if (milliseconds > 0)
        usleep(milliseconds * 1000);
    if (current->holds_mutex)
        okulSharedMemory_lock_mutex(global_shm);
}

const void *running_call() { return current == &unlocked_frame ? nullptr : current; }

void *call_adopt_resource(void *resource, void (*release)(void *))
{
    if (!resource)
        return nullptr;
    // Outside a wrapper no call ends, and nothing would release what it owned.
    if (current == &unlocked_frame || current->owned_count == MAX_OWNED) {
        release(resource);
        return nullptr;
    }
    current->owned[current->owned_count++] = {resource, release};
    return resource;
}

void *call_alloc_bytes(size_t count, size_t size, const char *file, int line)
{
    return call_adopt(slab_dcalloc(std::max<size_t>(count, 1), size, file, line));
}

void call_release(const void *resource)
{
    for (size_t i = 0; i < current->owned_count; i++) {
        const owned_resource entry = current->owned[i];
        if (entry.resource == resource) {
            current->owned[i] = current->owned[--current->owned_count];
            entry.release(entry.resource);
            return;
        }
    }
}

const char *call_keep_text(lua_State *L)
{
    const char *kept = lua_tostring(L, -1);
    if (!current->keeps_texts) {
        lua_pushlightuserdata(L, current);
        lua_newtable(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
        current->keeps_texts = true;
    }
    lua_pushlightuserdata(L, current);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_insert(L, -2);
    append_value(L);
    lua_pop(L, 1);
    return kept;
}
