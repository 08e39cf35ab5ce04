// Keeping one statistics file mapped.
#include "core/statistics_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *statistics_folder()
{
#ifdef OKU_STATISTICS_DIR_VARIABLE
    if (const char *folder = getenv(OKU_STATISTICS_DIR_VARIABLE))
        return folder;
#endif
    return OKU_STATISTICS_DIR;
}

static void release(statistics_file_mapping &mapping)
{
    if (mapping.address) {
        munmap(const_cast<uint8_t *>(mapping.address), mapping.size);
        close(mapping.descriptor);
    }
    mapping = {.descriptor = -1};
}

// Puts the device's file in place of whatever is mapped. After a failure nothing is.
static bool zel_home_stat_my_mmap(statistics_file_mapping &mapping, uint32_t id, mapping_failure report)
{
    release(mapping);
    char path[PATH_MAX];
    snprintf(path, sizeof path, "%s/oku_stat-%d", statistics_folder(), int(id));
    std::string_view(path).copy(mapping.path, sizeof mapping.path - 1);

    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (struct stat status; fstat(descriptor, &status) == 0) {
        const auto size = uint32_t(status.st_size);
        if (void *address = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0); address != MAP_FAILED) {
            mapping.address = static_cast<const uint8_t *>(address);
            mapping.descriptor = descriptor;
            mapping.size = size;
            return true;
        }
        if (report)
            report(path, size);
    }
    close(descriptor);
    return false;
}

// Worth its one system call: a file that was deleted or replaced would show old values for good, and
// reading beyond the end of one that has shrunk kills the process.
static bool is_current(const statistics_file_mapping &mapping)
{
    struct stat status;
    return mapping.address && fstat(mapping.descriptor, &status) == 0 && status.st_nlink > 0 &&
           status.st_size == mapping.size;
}

statistics_file statistics_of(statistics_state &state, uint32_t id, mapping_failure report)
{
    if (id == 0)
        return {};
    if (state.device_id != id || !is_current(state.mapping))
        state.device_id = zel_home_stat_my_mmap(state.mapping, id, report) ? id : 0;
    return {state.mapping.address, state.mapping.size};
}
