/*
 * Advances a stroke by taking edge codes off a list until the last one is gone. Touches enter
 * through Apply, and Sweep sends the dots crossed between two frames down the same path, so both
 * obey the same rules. Once the level is completed, Apply refuses every further touch.
 */
#include "core/stroke_model.h"

#include <cmath>
#include <utility>

#include "core/stroke_rules.h"

namespace core {

StrokeModel::StrokeModel(std::vector<std::string> codes) : undrawn_(std::move(codes)) {}

DotMove StrokeModel::Apply(std::string_view dot, StrokeMode mode) {
    if (completed_) return DotMove::Refused;
    return mode == StrokeMode::Key ? ApplyKey(dot) : ApplyNormal(dot);
}

// The first touch only selects a dot and consumes no code; it takes two touches to draw an edge.
DotMove StrokeModel::ApplyNormal(std::string_view dot) {
    if (!started_) {
        started_ = true;
        selected_ = dot;
        return DotMove::Started;
    }
    return Finish(dot);
}

// Key mode follows the order of the list: with "0102" and "0203" it accepts 01, then 02, then 03.
// The move itself still goes through ApplyNormal, so the edge must also start at the selected dot.
DotMove StrokeModel::ApplyKey(std::string_view dot) {
    const std::string target = KeyTarget();
    if (target.empty() || dot != target) return DotMove::Refused;
    return ApplyNormal(dot);
}

DotMove StrokeModel::Finish(std::string_view dot) {
    // Has to be read before TakeEdgeTo, which shortens the list.
    const bool last = undrawn_.size() == 1;
    if (!TakeEdgeTo(dot)) return DotMove::Refused;
    selected_ = dot;
    if (!last) return DotMove::Accepted;
    completed_ = true;
    return DotMove::Completed;
}

bool StrokeModel::TakeEdgeTo(std::string_view dot) {
    if (!started_) return false;
    return ConsumeStrokeEdge(undrawn_, selected_, dot);
}

std::string StrokeModel::KeyTarget() const {
    if (undrawn_.empty()) return {};
    const std::string_view code = undrawn_.front();
    return std::string(started_ ? SecondDotOf(code) : FirstDotOf(code));
}

std::string StrokeModel::KeyMarkerDot() const {
    if (undrawn_.empty()) return {};
    return std::string(SecondDotOf(undrawn_.front()));
}

std::vector<DotMet> StrokeModel::Sweep(
    engine::Vec2 from, engine::Vec2 to, float step,
    const std::function<std::optional<std::string>(engine::Vec2)>& dotAt, StrokeMode mode) {
    std::vector<DotMet> met;
    const engine::Vec2 along = to - from;
    const float length = along.Length();
    // Written as negations so that a NaN step or length also ends here. A move no longer than one
    // step has no samples between its ends.
    if (!(step > 0) || !(length > step)) return met;
    // Rounding up keeps the samples at most `step` apart: length 10 with step 4 gives 3, so the
    // loop asks at 1/3 and 2/3 of the way.
    const int samples = static_cast<int>(std::ceil(length / step));
    const std::optional<std::string> atEnd = dotAt(to);
    std::optional<std::string> previous = dotAt(from);
    for (int i = 1; i < samples && !completed_; ++i) {
        const engine::Vec2 at = from + along * (static_cast<float>(i) / samples);
        std::optional<std::string> dot = dotAt(at);
        // Comparing with `previous` meets a dot once even when several samples in a row fall on
        // it.
        if (dot && dot != previous && dot != atEnd) met.push_back({*dot, at, Apply(*dot, mode)});
        previous = std::move(dot);
    }
    return met;
}

}  // namespace core
