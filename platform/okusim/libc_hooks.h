// A preloaded library through which okusim sees and steers what a process asks of libc.
#pragma once

#include "platform/virozuvurad/controls.h"

struct log_line {
    int priority;
    std::string text;
};

struct libc_hook_state {
    bool skip_sleeps = false;
    uint64_t slept_us = 0;
    bool wrote = false;  // to a socket
    bool choppy = false; // socket writes are short, and every other one is interrupted
    fault write;
    std::vector<log_line> log;
};

extern libc_hook_state libc_hooks;
