#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/renderable.h"

// The local ad network's "video": a full-screen showcase of the game in front of everything,
// one level's solution drawn stroke by stroke while a countdown runs. A tap on its close button
// or the back key closes it; while it is open, touches do not reach the game.
class VideoScreen : public engine::Component, public engine::Renderable {
  public:
    static constexpr const char* kObjectName = "RewardedVideoScreen";

    double seconds = 8;                        // real seconds until it has played out
    std::vector<engine::Vec2> dots;            // the showcased level, in its own units
    std::vector<std::pair<int, int>> strokes;  // its solution, dot indices in drawing order
    std::function<void()> onPlayedOut;
    std::function<void()> onClose;

    // The close button on a screen of this size, in pixels.
    static engine::Rect CloseButton(engine::Vec2 screen);

    void Awake() override;
    void Update() override;
    void Render(engine::RenderContext& context) override;

    bool playedOut() const { return playedOut_; }
    double remaining() const;

  private:
    double startedAt_ = -1;
    bool playedOut_ = false;
    bool closing_ = false;
};
