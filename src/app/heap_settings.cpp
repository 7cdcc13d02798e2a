#include "app/heap_settings.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

namespace {

// glibc's own starting threshold; a fixed value also stops it from moving.
[[maybe_unused]] constexpr int kLargeBufferBytes = 128 * 1024;

}  // namespace

bool KeepLargeBuffersOffTheHeap() {
#if defined(__GLIBC__)
    return mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes) == 1;
#else
    return false;
#endif
}

}  // namespace app
