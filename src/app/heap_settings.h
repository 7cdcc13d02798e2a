#pragma once

#include <string>

namespace app {

// Makes freed pixel buffers (layers, frames) go back to the system at once. By default glibc
// raises its threshold for that after the first large free, and from then on layers made and
// dropped while the player draws stay resident in the heap, which doubles the game's peak
// memory. Empty, or why the setting could not be made.
std::string KeepLargeBuffersOffTheHeap();

}  // namespace app
