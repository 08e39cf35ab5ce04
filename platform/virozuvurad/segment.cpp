#include "platform/virozuvurad/segment.h"

#include "platform/virozuvurad/controls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

okue_global_data global_data = {.socket = -1};
okul_shared_memory *global_shm;
client_controls controls;

std::string run_path(const std::string &name)
{
    const char *folder = getenv("OKU_RUN_DIR");
    return std::string(folder ? folder : "/run/oku") + "/" + name;
}

sockaddr_un service_address()
{
    sockaddr_un address{.sun_family = AF_UNIX};
    run_path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

static bool map_segment(int open_flags)
{
    const int file = open(run_path("segment").c_str(), open_flags | O_RDWR | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    const bool sized = !(open_flags & O_CREAT) || ftruncate(file, SEGMENT_SIZE) == 0;
    void *address = sized ? mmap(nullptr, SEGMENT_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0) : MAP_FAILED;
    close(file);
    if (address == MAP_FAILED)
        return false;

    global_shm = static_cast<okul_shared_memory *>(address);
    global_data.control_list = &global_shm->data.control_list;
    global_data.groups = global_shm->data.groups;
    global_data.time_entries = global_shm->data.time_entries;
    return true;
}

bool create_segment()
{
    if (!map_segment(O_CREAT | O_EXCL))
        return false;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
    return pthread_mutex_init(&global_shm->mutex, &attributes) == 0;
}

int connect_to_service()
{
    const sockaddr_un address = service_address();
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(connection, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return connection;
    close(connection);
    return -1;
}

void client_call()
{
    if (controls.disconnect.fires())
        shutdown(global_data.socket, SHUT_RDWR); // to the library, as if the service had closed its end
    if (controls.uninitialise.fires())
        global_data.initialised = false;
}

int okue_init()
{
    if (global_shm)
        return 1;
    if (!map_segment(0))
        return 0;
    global_data.socket = connect_to_service();
    global_data.initialised = global_data.socket >= 0;
    return int(global_data.initialised);
}

// On a router a second lock would hang and a stray unlock would expose the database. Here both stop the run.
static void require(int error, const char *operation)
{
    if (error != 0) {
        fprintf(stderr, "virozuvurad: %s: %s\n", operation, strerror(error));
        abort();
    }
}

void lock_segment()
{
    const int error = pthread_mutex_lock(&global_shm->mutex);
    require(error == EOWNERDEAD ? pthread_mutex_consistent(&global_shm->mutex) : error, "lock");
}

void unlock_segment() { require(pthread_mutex_unlock(&global_shm->mutex), "unlock"); }

int okulSharedMemory_lock_mutex(okul_shared_memory *)
{
    if (controls.before_lock)
        controls.before_lock();
    lock_segment();
    controls.locked = true;
    return 0;
}

int okulSharedMemory_unlock_mutex(okul_shared_memory *)
{
    controls.locked = false;
    unlock_segment();
    return 0;
}
