#pragma once

namespace app {

// Makes freed pixel buffers (layers, frames) go back to the system at once. By default glibc
// raises its threshold for that after the first large free, and from then on layers made and
// dropped while the player draws stay resident in the heap, which raises the game's peak memory
// by a third at 1440x2560. Best effort: false where the allocator is not glibc's own (the
// sanitizers bring theirs), which changes nothing else.
bool KeepLargeBuffersOffTheHeap();

}  // namespace app
