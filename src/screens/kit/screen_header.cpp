#include "screens/kit/screen_header.h"

namespace pal = art::palette;

void AddScreenHeader(engine::GameObject* screen, const std::string& title,
                     ui::ClickHandler onBack) {
    constexpr float kBack = 96;
    ui::AddButton(screen, "BackButton", "back", {{0, 1}, {kBack, kBack}, {28, -30}},
                  std::move(onBack), ui::Art().icon_back, {}, ui::RoundStyle(kBack));
    ui::AddLabel(screen, "Title", title, {{0.5f, 1}, {620, 90}, {0, -150}}, pal::kTitleSize,
                 pal::kText, true);
}
