// Keeping one statistics file mapped.
#include "core/statistics_file.h"

#include "core/running_call.h"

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

static void let_go(void *state) { static_cast<statistics_state *>(state)->reader = nullptr; }

// The running call keeps the mapping until it ends, unless a call around it does already. False when the
// call can own nothing more: a read nested in it could then not tell that this one is under way.
static bool keep(statistics_state &state)
{
    if (state.reader || !(state.reader = running_call()))
        return true;
    return call_adopt_resource(&state, let_go) != nullptr;
}

namespace {

// The state as the read around a nested one left it.
struct outer_read {
    statistics_state *state;
    statistics_state kept;
};

} // namespace

// Ends a nested read: its file goes, the outer read's comes back.
static void give_back(void *block)
{
    auto *outer = static_cast<outer_read *>(block);
    release(outer->state->mapping);
    *outer->state = outer->kept;
    slab_cbcontext_free(outer);
}

// Sets the outer read's state aside until the running call ends, and leaves an empty one. False when
// that cannot be done, with the state untouched.
static bool take_over(statistics_state &state)
{
    const void *call = running_call();
    auto *outer = call ? static_cast<outer_read *>(slab_dmalloc(sizeof(outer_read), __FILE__, __LINE__)) : nullptr;
    if (!outer)
        return false;
    *outer = {.state = &state, .kept = state};
    state = {.device_id = 0, .mapping = {.descriptor = -1}, .reader = call};
    return call_adopt_resource(outer, give_back) != nullptr;
}

statistics_file statistics_of(statistics_state &state, uint32_t id, mapping_failure report)
{
    if (id == 0)
        return {};
    if (state.device_id != id || !is_current(state.mapping)) {
        if (state.reader && state.reader != running_call() && !take_over(state))
            return {};
        state.device_id = zel_home_stat_my_mmap(state.mapping, id, report) ? id : 0;
    }
    if (!keep(state)) {
        release(state.mapping);
        state.device_id = 0;
        return {};
    }
    return {state.mapping.address, state.mapping.size};
}
