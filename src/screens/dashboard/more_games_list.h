#pragma once

#include <string>
#include <vector>

#include "art/assets.h"
#include "engine/math.h"

// The publisher's other games on the more-games page: the key its button sends, the name and
// picture players see, and the store page it opens.
struct MoreGameEntry {
    std::string key;
    std::string name;
    art::OnDemandImage art::Assets::*picture;
    engine::Color tint;
    std::string url;
};

inline std::vector<MoreGameEntry> MoreGamesList() {
    return {
        {"colorlines", "Color Lines", &art::Assets::icon_play, engine::Color::Rgb(0xFF9F43),
         "https://play.google.com/store/apps/details?id=com.quillon.colorlines"},
        {"dotlink", "Dot Link", &art::Assets::icon_hint, engine::Color::Rgb(0x6BD6FF),
         "https://play.google.com/store/apps/details?id=com.quillon.dotlink"},
        {"untangle", "Untangle", &art::Assets::icon_key, engine::Color::Rgb(0xB58CFF),
         "https://play.google.com/store/apps/details?id=com.quillon.untangle"},
        // Kept in the list but hidden by the page until its store page is live.
        {"blockfit", "Block Fit", &art::Assets::icon_store, engine::Color::Rgb(0x7EE081),
         "https://play.google.com/store/apps/details?id=com.quillon.blockfit"},
    };
}
