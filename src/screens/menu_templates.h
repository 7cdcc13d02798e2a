#pragma once

namespace engine {
class GameObject;
}

// The dashboard's templates, each building its tree under `parent` and returning the root.
engine::GameObject* BuildDashboardMenu(engine::GameObject* parent);
engine::GameObject* BuildLevelSelect(engine::GameObject* parent);
engine::GameObject* BuildLevelCell(engine::GameObject* parent);
engine::GameObject* BuildSettingsScreen(engine::GameObject* parent);
engine::GameObject* BuildRulesScreen(engine::GameObject* parent);
engine::GameObject* BuildAlertPopup(engine::GameObject* parent);
engine::GameObject* BuildFlyingStar(engine::GameObject* parent);
