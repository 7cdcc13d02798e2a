#include "platform/web/pointer_mapper.h"

#include <algorithm>

namespace engine {

void PointerMapper::Release(Vec2 at) {
    has_primary_ = false;
    input_.position = at;
    if (input_.pressed) {
        // Down and up inside one frame: the game still sees one held frame, then the release.
        release_next_frame_ = true;
        return;
    }
    input_.held = false;
    input_.released = true;
}

void PointerMapper::Feed(const PageEvent& e) {
    using Kind = PageEvent::Kind;
    const auto known = std::find(down_.begin(), down_.end(), e.pointer);
    switch (e.kind) {
        case Kind::Down:
            if (known != down_.end() || !visible_) break;
            down_.push_back(e.pointer);
            if (has_primary_) break;
            has_primary_ = true;
            primary_ = e.pointer;
            input_.pressed = true;
            input_.held = true;
            input_.position = e.at;
            break;
        case Kind::Move:
            // A hovering mouse moves pointer 0 too, as on any desktop; a held pointer keeps it.
            if ((has_primary_ && e.pointer == primary_) || (!has_primary_ && down_.empty()))
                input_.position = e.at;
            break;
        case Kind::Up:
        case Kind::Cancel:
            if (known == down_.end()) break;
            down_.erase(known);
            ++lifted_;
            if (has_primary_ && e.pointer == primary_)
                Release(e.kind == Kind::Up ? e.at : input_.position);
            break;
        case Kind::Back:
            input_.back = true;
            break;
        case Kind::Wheel:
            input_.wheel += e.wheel;
            break;
        case Kind::Hidden:
            visible_ = false;
            // A pointer held while the page goes away would never see its release.
            if (has_primary_) Release(input_.position);
            lifted_ += static_cast<int>(down_.size());
            down_.clear();
            break;
        case Kind::Visible:
            visible_ = true;
            break;
    }
}

void PointerMapper::TakeFrame(PlatformEvents& out) {
    input_.fingers = static_cast<int>(down_.size()) + lifted_;
    lifted_ = 0;
    // A tap that began and ended before this frame still counts one finger in its held frame.
    if (input_.held && input_.fingers == 0) input_.fingers = 1;
    out.input = input_;
    out.paused = out.resumed = out.quit = false;
    if (visible_ != told_visible_) {
        told_visible_ = visible_;
        (visible_ ? out.resumed : out.paused) = true;
    }

    input_.pressed = false;
    input_.released = false;
    input_.back = false;
    input_.wheel = 0;
    if (release_next_frame_) {
        release_next_frame_ = false;
        input_.held = false;
        input_.released = true;
    }
}

}  // namespace engine
