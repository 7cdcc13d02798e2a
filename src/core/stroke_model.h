#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

// The stroke over one level as pure rules: which dot is selected last, which edge codes are still
// undrawn, and what touching a dot does to them. The board draws what this decides.
namespace core {

enum class StrokeMode { Normal, Key };

enum class DotMove {
    Refused,    // nothing changes; the free end only follows the finger
    Started,    // the first dot of the stroke
    Accepted,   // an undrawn edge to this dot was drawn
    Completed,  // that edge was the last one: the level is solved
};

// A dot the finger passes between two of its samples, and where it first touched it.
struct DotMet {
    std::string dot;
    engine::Vec2 at;
    DotMove move;
};

class StrokeModel {
  public:
    StrokeModel() = default;
    // The level's codes in stored order (one solution, start dot first).
    explicit StrokeModel(std::vector<std::string> codes);

    // The finger is on `dot`. In key mode only the marked dot counts.
    DotMove Apply(std::string_view dot, StrokeMode mode);

    // Consumes the undrawn code from the selected dot to `dot`, either way round, and moves the
    // selection there; false (nothing changed) when there is none.
    bool TakeEdgeTo(std::string_view dot);

    // The dot that key mode accepts next: the start dot before the first touch, then the far end
    // of the first undrawn code. Empty once nothing is left.
    std::string KeyTarget() const;
    // Where the key marker stands after a move in key mode: the far end of the first undrawn code.
    std::string KeyMarkerDot() const;

    // Meets, in order, every dot the finger crosses going from `from` to `to` in one frame, as if
    // it had stopped on each. `dotAt` names the dot under a point (or nothing); it is asked every
    // `step` along the way. The dot under `from` was met last frame and the dot under `to` is the
    // frame's own touch, so neither is met here. Stops at the move that completes the level.
    std::vector<DotMet> Sweep(engine::Vec2 from, engine::Vec2 to, float step,
                              const std::function<std::optional<std::string>(engine::Vec2)>& dotAt,
                              StrokeMode mode);

    bool started() const { return started_; }
    bool completed() const { return completed_; }
    // The last selected dot; empty before the first.
    const std::string& selected() const { return selected_; }
    const std::vector<std::string>& undrawn() const { return undrawn_; }

  private:
    DotMove ApplyNormal(std::string_view dot);
    DotMove ApplyKey(std::string_view dot);
    DotMove Finish(std::string_view dot);

    std::vector<std::string> undrawn_;
    std::string selected_;
    bool started_ = false;
    bool completed_ = false;
};

}  // namespace core
