#pragma once

// Store page of the publisher's other game, opened by the dashboard's promoted-game button.
inline constexpr const char* kPromotedGameUrl =
    "https://play.google.com/store/apps/details?id=com.quillon.colorlines";
