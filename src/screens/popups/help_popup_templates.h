#pragma once

namespace engine {
class GameObject;
}

// The templates of the hint and key popups, each building its tree under `parent`.
engine::GameObject* BuildHintPopup(engine::GameObject* parent);
engine::GameObject* BuildKeyPopup(engine::GameObject* parent);
