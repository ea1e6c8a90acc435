#include "app/HeapTuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace app {

void KeepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // 256 KiB: a sprite of 256 x 256 pixels and up, well above the game's many small objects.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace app
