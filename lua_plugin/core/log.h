// The system log.
#pragma once

// The function and line that a log line or a stack-check error names.
struct call_site {
    const char *function;
    int line;
};
#define HERE \
    call_site { __func__, __LINE__ }
#define HERE_AS(function) \
    call_site { function, __LINE__ } // in a lambda, or on behalf of a caller

void open_log();

// "[shrest][<function> (<line>)][ERROR] ..." and its kin.
void rest_log_error(call_site site, const char *format, ...) __attribute__((format(printf, 2, 3)));
void rest_log_warning(call_site site, const char *format, ...) __attribute__((format(printf, 2, 3)));
void preset_log_error(call_site site, const char *format, ...) __attribute__((format(printf, 2, 3)));
void preset_log_warning(call_site site, const char *format, ...) __attribute__((format(printf, 2, 3)));

void log_debug(const char *format, ...) __attribute__((format(printf, 1, 2)));
