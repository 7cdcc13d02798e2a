#pragma once

namespace engine {
class GameObject;
}

// A popup or screen leaving the board: the in-play canvas goes back far, unless another one it
// made (the alert or the store that follows it) already stands on the display, which must stay
// drawn in front of the board.
void ReleasePlayCanvas(const engine::GameObject& leaving);
