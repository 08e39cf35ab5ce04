// The shared segment, and how a process attaches to it.
#pragma once

#include "platform/virozuvurad/store.h"

#include <pthread.h>
#include <string>
#include <sys/un.h>

constexpr size_t SEGMENT_SIZE = 32 << 20;
constexpr size_t HASH_BUCKETS = 1 << 15;

// Processes map the segment at different addresses, so blocks are named by offset; 0 is none.
struct block_list {
    uint32_t first;
    uint32_t last;
    uint32_t first_free;
    uint32_t count;
};

struct database {
    uint32_t used; // bytes given to blocks
    block_list lists[store::KIND_COUNT];
    uint32_t buckets[store::INDEX_COUNT][HASH_BUCKETS];
    group_record groups[GROUP_TABLE_SIZE];
    control_list_record control_list;
    time_entry_record time_entries[TIME_ENTRY_COUNT];
};

struct alignas(8) okul_shared_memory {
    pthread_mutex_t mutex;
    database data;
};

// A file in the folder of this run, which the environment variable OKU_RUN_DIR names.
std::string run_path(const std::string &name);
sockaddr_un service_address();

bool create_segment(); // for the service
int connect_to_service();

// The mutex without the hooks of controls.h.
void lock_segment();
void unlock_segment();
