#pragma once

#include <string>

#include "screens/kit/ui_kit.h"

// The top of a dashboard screen: a round back button at the top left (key "back") and the title
// under the star counter's row.
void AddScreenHeader(engine::GameObject* screen, const std::string& title, ui::ClickHandler onBack);
