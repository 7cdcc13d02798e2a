#pragma once

#include <functional>

namespace engine {

class GameObject;

// A template builds an object tree (components wired, local placement set) under the given
// parent, which may be nullptr, and returns its root.
using Template = std::function<GameObject*(GameObject* parent)>;

}  // namespace engine
