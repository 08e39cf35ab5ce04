// The statistics files that the service writes, one per device.
#pragma once

#include <cstdint>

struct statistics_file_mapping {
    const uint8_t *address; // null: nothing is mapped
    int descriptor;
    uint32_t size;
    char path[32];
};

// Each interface keeps one file mapped at a time.
struct statistics_state {
    uint32_t device_id; // 0: the mapping does not count
    statistics_file_mapping mapping;
};
