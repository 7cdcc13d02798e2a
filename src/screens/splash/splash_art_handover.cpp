/*
 * Gives the finished sprites to the pictures and the game state, then disables itself.
 */
#include "screens/splash/splash_art_handover.h"

#include <utility>

#include "art/assets.h"
#include "state/gs.h"

void SplashArtHandover::Update() {
    // The exchange clears the flag whatever the outcome, so from the second update on
    // SplashArtMade is not asked.
    if (std::exchange(first_frame_, false) && !art::SplashArtMade()) return;
    const art::SplashArt art = art::SplashAssets();
    for (auto [picture, sprite] : {std::pair{icon.get(), art.icon}, {spinner.get(), art.spinner}})
        if (picture) {
            picture->SetSprite(sprite);
            picture->SetEnabled(true);
        }
    if (GS::Inst) GS::Inst->SetGameIcon(art.icon);
    art::SplashArtHandedOver();
    SetEnabled(false);
}
