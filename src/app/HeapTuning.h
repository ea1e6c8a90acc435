#pragma once
// The window's start rasterises sprites in bursts: many picture-sized buffers
// (cairo images, surfaces on their way to a texture) made and freed in a few
// frames. glibc raises its threshold for giving a buffer its own mapping each
// time such a buffer is freed, so later ones land in the heap and their space
// stays with the process, fragmented, for the rest of the run. A fixed
// threshold keeps each in a mapping of its own, handed back when it is freed.

namespace app {

// Call once, before the window opens.
void KeepLargeBuffersOutOfTheHeap();

}  // namespace app
