// The slab allocator: the C heap, counted, with a fault that tests can arm.
#include "platform/virozuvurad/controls.h"
#include "protocol/client.h"

static void *counted(void *block)
{
    controls.live_blocks += block != nullptr;
    return block;
}

void *slab_dmalloc(size_t size, const char *, int) { return controls.alloc.fires() ? nullptr : counted(malloc(size)); }

void *slab_dcalloc(size_t count, size_t size, const char *, int)
{
    return controls.alloc.fires() ? nullptr : counted(calloc(count, size));
}

void *slab_drealloc(void *block, size_t size, const char *file, int line)
{
    if (!block)
        return slab_dmalloc(size, file, line);
    return controls.alloc.fires() ? nullptr : realloc(block, size);
}

char *slab_dstrdup(const char *text, const char *, int)
{
    return controls.alloc.fires() ? nullptr : static_cast<char *>(counted(strdup(text)));
}

void slab_cbcontext_free(void *block)
{
    controls.live_blocks -= block != nullptr;
    free(block);
}
