#pragma once

namespace engine {
class GameObject;
}

// The level-complete popup (`winPrefeb`): builds it under `parent` and returns its root.
engine::GameObject* BuildWinPopup(engine::GameObject* parent);
