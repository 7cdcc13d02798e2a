#include "app/heap_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

namespace {

// glibc's own starting threshold; a fixed value also stops it from moving.
constexpr int kLargeBufferBytes = 128 * 1024;

}  // namespace

std::string KeepLargeBuffersOffTheHeap() {
#if defined(__GLIBC__)
    if (mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes) != 1)
        return "the heap kept its moving threshold for large buffers";
#endif
    return {};
}

}  // namespace app
