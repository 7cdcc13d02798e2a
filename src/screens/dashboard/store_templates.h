#pragma once

namespace engine {
class GameObject;
}

// The store screen and its more-games page, each building its tree under `parent`.
engine::GameObject* BuildStoreScreen(engine::GameObject* parent);
engine::GameObject* BuildMoreGamesPage(engine::GameObject* parent);
