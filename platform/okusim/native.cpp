// The part of okusim that Lua cannot do itself; okusim/init.lua documents the functions.
#include "lua_host/lua_host.h"
#include "platform/okusim/libc_hooks.h"
#include "platform/service/control.h"
#include "platform/virozuvurad/segment.h"

#include <ctime>
#include <dirent.h>
#include <unistd.h>
#include <utility>

namespace {

int control_connection = -1;
bool in_lockstep = true;
lua_State *hook_thread; // holds the at_lock function in slot 1
fault lock_hook;

bool ask_service(control_request request, std::string *answer = nullptr)
{
    socket_message header{.type = request};
    if (write(control_connection, &header, sizeof header) != sizeof header ||
        recv(control_connection, &header, sizeof header, MSG_WAITALL) != sizeof header)
        return false;
    libc_hooks.wrote = false;
    if (!answer || header.body_length == 0)
        return true;
    answer->resize(header.body_length);
    return recv(control_connection, answer->data(), answer->size(), MSG_WAITALL) == ssize_t(answer->size());
}

void catch_up()
{
    if (in_lockstep && libc_hooks.wrote && !ask_service(CONTROL_SETTLE)) {
        fputs("okusim: the service is gone\n", stderr);
        abort();
    }
}

void before_lock()
{
    catch_up();
    if (!lock_hook.fires())
        return;
    lua_pushvalue(hook_thread, 1);
    if (lua_pcall(hook_thread, 0, 0, 0) != 0) {
        fprintf(stderr, "okusim.at_lock: %s\n", lua_tostring(hook_thread, -1));
        abort();
    }
    catch_up();
}

template <class Access> void with_database(Access access)
{
    if (!controls.locked) {
        catch_up();
        lock_segment();
    }
    access();
    if (!controls.locked)
        unlock_segment();
}

store::kind check_kind(lua_State *L)
{
    const char *name = luaL_checkstring(L, 1);
    for (int of = 0; of < store::KIND_COUNT; of++)
        if (strcmp(store::info(store::kind(of)).name, name) == 0)
            return store::kind(of);
    return store::kind(luaL_argerror(L, 1, "no such kind of record"));
}

// Argument 2, zero-extended to a whole record in a buffer that Lua owns.
void *check_record(lua_State *L, store::kind of)
{
    size_t length;
    const char *bytes = luaL_checklstring(L, 2, &length);
    const size_t size = store::info(of).size;
    void *record = memset(lua_newuserdata(L, size), 0, size);
    return memcpy(record, bytes, std::min(length, size));
}

void *find_like(store::kind of, const void *record)
{
    store::key wanted;
    store::info(of).key_in(store::BY_KEY, record, &wanted);
    return store::find(of, wanted);
}

void push_record(lua_State *L, store::kind of, const void *record)
{
    lua_pushlstring(L, static_cast<const char *>(record), store::info(of).size);
}

int put(lua_State *L)
{
    const store::kind of = check_kind(L);
    void *record = check_record(L, of);
    with_database([&] { record = store::put(of, record); });
    return record ? 0 : luaL_error(L, "no room for the record");
}

int fetch(lua_State *L)
{
    const store::kind of = check_kind(L);
    const void *record = check_record(L, of);
    lua_pushnil(L);
    with_database([&] {
        if (const void *stored = find_like(of, record))
            push_record(L, of, stored);
    });
    return 1;
}

int erase(lua_State *L)
{
    const store::kind of = check_kind(L);
    const void *record = check_record(L, of);
    with_database([&] { store::erase(of, find_like(of, record)); });
    return 0;
}

int records(lua_State *L)
{
    const store::kind of = check_kind(L);
    lua_newtable(L);
    with_database([&] {
        for (const void *record = store::next(of, nullptr); record; record = store::next(of, record)) {
            push_record(L, of, record);
            lua_rawseti(L, -2, int(lua_objlen(L, -2)) + 1);
        }
    });
    return 1;
}

int ask(lua_State *L)
{
    static const char *const REQUESTS[] = {"settle", "journal", "hold", "resume", "disconnect", nullptr};
    static std::string answer;
    const auto request = control_request(CONTROL_SETTLE + luaL_checkoption(L, 1, nullptr, REQUESTS));
    if (controls.locked)
        return luaL_error(L, "cannot wait for the service while holding the mutex");
    answer.clear();
    if (!ask_service(request, &answer))
        return luaL_error(L, "the service is gone");
    lua_pushlstring(L, answer.data(), answer.size());
    return 1;
}

void remove_statistics_files()
{
    DIR *folder = opendir(run_path("").c_str());
    while (const dirent *entry = folder ? readdir(folder) : nullptr)
        if (std::string_view(entry->d_name).starts_with("oku_stat-"))
            unlink(run_path(entry->d_name).c_str());
    if (folder)
        closedir(folder);
}

int reconnect(lua_State *)
{
    close(global_data.socket);
    global_data.socket = connect_to_service();
    return 0;
}

int clear(lua_State *)
{
    with_database(store::clear);
    remove_statistics_files();
    controls.send = controls.alloc = controls.ident = controls.disconnect = controls.uninitialise = {};
    libc_hooks.write = lock_hook = {};
    controls.next_idents.clear();
    libc_hooks.choppy = false;
    return reconnect(nullptr);
}

int snapshot(lua_State *L)
{
    with_database(
        [&] { lua_pushlstring(L, reinterpret_cast<const char *>(&global_shm->data), store::bytes_in_use()); });
    return 1;
}

int restore(lua_State *L)
{
    size_t size;
    const char *bytes = luaL_checklstring(L, 1, &size);
    with_database([&] { memcpy(&global_shm->data, bytes, size); });
    return 0;
}

int atomically(lua_State *L)
{
    okulSharedMemory_lock_mutex(global_shm);
    const int status = lua_pcall(L, lua_gettop(L) - 1, 0, 0);
    okulSharedMemory_unlock_mutex(global_shm);
    return status == 0 ? 0 : lua_error(L);
}

int fail(lua_State *L)
{
    static const char *const NAMES[] = {"send", "alloc", "write", "ident", "disconnect", "initialisation", nullptr};
    fault *const faults[] = {&controls.send,  &controls.alloc,      &libc_hooks.write,
                             &controls.ident, &controls.disconnect, &controls.uninitialise};
    fault *chosen = faults[luaL_checkoption(L, 1, nullptr, NAMES)];
    const int countdown = luaL_optint(L, 2, 1);
    lua_pushboolean(L, chosen->countdown > 0);
    chosen->countdown = countdown;
    return 1;
}

int at_lock(lua_State *L)
{
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lock_hook.countdown = luaL_checkint(L, 1);
    lua_pushvalue(L, 2);
    lua_xmove(L, hook_thread, 1);
    lua_replace(hook_thread, 1);
    return 0;
}

int take_log(lua_State *L)
{
    lua_newtable(L);
    lua_newtable(L);
    int n = 0;
    for (const log_line &line : libc_hooks.log) {
        lua_pushstring(L, line.text.c_str());
        lua_rawseti(L, -3, ++n);
        lua_pushinteger(L, line.priority);
        lua_rawseti(L, -2, n);
    }
    libc_hooks.log.clear();
    return 2;
}

int set_environment(lua_State *L)
{
    const char *name = luaL_checkstring(L, 1);
    if (const char *value = luaL_optstring(L, 2, nullptr))
        setenv(name, value, 1);
    else
        unsetenv(name);
    tzset();
    return 0;
}

int answer(lua_State *L, lua_Number number)
{
    lua_pushnumber(L, number);
    return 1;
}

// clang-format off
const luaL_Reg FUNCTIONS[] = {
    {"put", put}, {"fetch", fetch}, {"erase", erase}, {"records", records}, {"ask", ask}, {"clear", clear},
    {"reconnect", reconnect},
    {"atomically", atomically},
    {"snapshot", snapshot}, {"restore", restore}, {"fail", fail}, {"at_lock", at_lock}, {"log", take_log}, {"setenv", set_environment},
    {"initialised", [](lua_State *L) { global_data.initialised = lua_toboolean(L, 1); return 0; }},
    {"lockstep", [](lua_State *L) { in_lockstep = libc_hooks.skip_sleeps = lua_toboolean(L, 1); return 0; }},
    {"choppy", [](lua_State *L) { libc_hooks.choppy = lua_toboolean(L, 1); return 0; }},
    {"next_ident", [](lua_State *L) { controls.next_idents.emplace_back(luaL_checkstring(L, 1)); return 0; }},
    {"locked", [](lua_State *L) { lua_pushboolean(L, controls.locked); return 1; }},
    {"blocks", [](lua_State *L) { return answer(L, controls.live_blocks); }},
    {"slept", [](lua_State *L) { return answer(L, lua_Number(std::exchange(libc_hooks.slept_us, 0)) / 1000); }},
    {nullptr, nullptr},
};
// clang-format on

} // namespace

OKU_EXPORT int luaopen_okusim_native(lua_State *L)
{
    control_connection = okue_init() ? connect_to_service() : -1;
    if (control_connection < 0)
        return luaL_error(L, "no service is running: start the script with scripts/run");

    hook_thread = lua_newthread(L);
    luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushnil(hook_thread);
    controls.before_lock = before_lock;
    libc_hooks.skip_sleeps = true;

    lua_newtable(L);
    luaL_register(L, nullptr, FUNCTIONS);
    return 1;
}
