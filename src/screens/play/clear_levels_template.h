#pragma once

namespace engine {
class GameObject;
}

class PlayingUI;

// The panel shown after the last level is solved: builds it hidden under the display's object;
// its replay button goes to the display's handler.
engine::GameObject* BuildClearLevelsPanel(engine::GameObject* parent, PlayingUI* display);
