#pragma once

namespace engine {
class Engine;
class Text;
}  // namespace engine

class PlayingUI;

struct PlayDisplay {
    PlayingUI* ui = nullptr;
    engine::Text* timerTxt = nullptr;  // the board's clock, shown in the top bar
};

// The in-play display as a scene root: a camera canvas at the far distance (behind the board, so
// only the bars around it show) with the level number, the clock and the star counter on top,
// the back, restart, hint and key buttons at the bottom, and the hidden all-levels-cleared panel.
PlayDisplay BuildPlayDisplay(engine::Engine& engine);
