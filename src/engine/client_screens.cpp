/*
 * Keeps the list of open screens and tells whether a point lies on one of them. A destroyed screen
 * leaves an empty reference behind: the queries skip it, and the next Add clears it out.
 */
#include "engine/client_screens.h"

#include <algorithm>

#include "engine/component.h"

namespace engine {

void ClientScreens::Add(Component& screen, Covers covers) {
    open_.erase(std::remove_if(open_.begin(), open_.end(), [](auto& o) { return !o.screen; }),
                open_.end());
    open_.push_back({Ref<Component>(&screen), std::move(covers)});
}

bool ClientScreens::BlocksPointer(Engine&, float x, float y) {
    return std::any_of(open_.begin(), open_.end(), [&](const Open& o) {
        // An empty `covers` has to be ruled out first, since calling it would throw.
        return o.screen && (!o.covers || o.covers({x, y}));
    });
}

bool ClientScreens::AnyOpen() const {
    return std::any_of(open_.begin(), open_.end(), [](const Open& o) { return bool(o.screen); });
}

}  // namespace engine
