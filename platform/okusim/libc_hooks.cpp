#include "platform/okusim/libc_hooks.h"

#include <cerrno>
#include <cstdarg>
#include <ctime>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

constexpr size_t LOG_LIMIT = 1000;
constexpr size_t CHOPPY_WRITE_SIZE = 7;

libc_hook_state libc_hooks;

// The programs that a script starts are none of our business.
__attribute__((constructor)) static void stop_preloading() { unsetenv("LD_PRELOAD"); }

int usleep(useconds_t microseconds)
{
    libc_hooks.slept_us += microseconds;
    const timespec pause{.tv_sec = microseconds / 1000000, .tv_nsec = long(microseconds % 1000000 * 1000)};
    return libc_hooks.skip_sleeps ? 0 : nanosleep(&pause, nullptr);
}

ssize_t send(int descriptor, const void *data, size_t size, int flags)
{
    static bool interrupted;
    libc_hooks.wrote = true;
    interrupted = libc_hooks.choppy && !interrupted;
    if (interrupted || libc_hooks.write.fires()) {
        errno = interrupted ? EINTR : EIO;
        return -1;
    }
    return sendto(descriptor, data, libc_hooks.choppy ? std::min(size, CHOPPY_WRITE_SIZE) : size, flags, nullptr, 0);
}

void syslog(int priority, const char *format, ...)
{
    char line[2048];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (libc_hooks.log.size() == LOG_LIMIT)
        libc_hooks.log.erase(libc_hooks.log.begin());
    libc_hooks.log.push_back({priority, line});
}
