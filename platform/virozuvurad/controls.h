// The knobs by which okusim steers the client library of its process.
#pragma once

#include <string>
#include <vector>

// Fails the n-th attempt from now, once.
struct fault {
    int countdown = 0;

    bool fires() { return countdown > 0 && --countdown == 0; }
};

struct client_controls {
    fault send;
    fault alloc;
    fault ident;
    fault disconnect;                     // strikes at a client-library call: the service closes its end of the socket
    fault uninitialise;                   // strikes at a client-library call: the initialised flag is cleared
    std::vector<std::string> next_idents; // handed out before any is made up
    void (*before_lock)() = nullptr;
    bool locked = false;
    int live_blocks = 0;
};

extern client_controls controls;

// Each record lookup, send and identifier of the client library calls this first, so that the faults
// above can strike in the middle of a call of the library.
void client_call();
