#include "core/log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <syslog.h>

static void write_line(int priority, const char *tag, call_site site, const char *format, va_list arguments)
{
    const int error = errno; // a caller may log a failure and then report its cause
    char line[1024] = "";
    if (tag)
        snprintf(line, sizeof line, "[%s][%s (%d)][%s] ", tag, site.function, site.line,
                 priority == LOG_ERR ? "ERROR" : "warning");
    const size_t used = strlen(line);
    vsnprintf(line + used, sizeof line - used, format, arguments);
    syslog(priority, "%s", line);
    errno = error;
}

#define WRITE_LINE(priority, tag, site) \
    va_list arguments; \
    va_start(arguments, format); \
    write_line(priority, tag, site, format, arguments); \
    va_end(arguments)

void open_log() { openlog("okulua", LOG_PID | LOG_CONS | LOG_NDELAY, LOG_USER); }

void rest_log_error(call_site site, const char *format, ...) { WRITE_LINE(LOG_ERR, "shrest", site); }
void rest_log_warning(call_site site, const char *format, ...) { WRITE_LINE(LOG_WARNING, "shrest", site); }
void preset_log_error(call_site site, const char *format, ...) { WRITE_LINE(LOG_ERR, "preset_lua", site); }
void preset_log_warning(call_site site, const char *format, ...) { WRITE_LINE(LOG_WARNING, "preset_lua", site); }
void log_debug(const char *format, ...) { WRITE_LINE(LOG_DEBUG, nullptr, HERE); }
