#include "art/assets.h"

#include "art/button_icons.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "art/staged_assets.h"
#include "render/font.h"

namespace art {

namespace {

using Piece = StagedAssets::Piece;

// What the splash draws in its first frame.
std::vector<Piece> SplashPieces() {
    return {
        [](Assets& a) { a.background = MakeBackground(); },
        [](Assets& a) { a.icon = MakeGameIcon(); },
        [](Assets& a) { a.spinner = MakeSpinner(); },
    };
}

// Everything else, one piece per picture or sound, so a slice between two frames stays short.
std::vector<Piece> RestPieces() {
    std::vector<Piece> p = {
        [](Assets& a) { a.dot = MakeDot(false); },
        [](Assets& a) { a.dot_selected = MakeDot(true); },
        [](Assets& a) { a.marker_start = MakeStartMarker(); },
        [](Assets& a) { a.marker_key = MakeKeyMarker(); },
        [](Assets& a) { a.spark = MakeSpark(); },
        [](Assets& a) { a.finger = MakeFingerMarker(); },
        [](Assets& a) { a.star = MakeStar(true); },
        [](Assets& a) { a.star_empty = MakeStar(false); },
        [](Assets& a) { a.crown = MakeCrown(); },
        [](Assets& a) { a.lock = MakeLock(); },
        [](Assets& a) { a.cell = MakeLevelCell(false); },
        [](Assets& a) { a.cell_locked = MakeLevelCell(true); },
        [](Assets& a) { a.button_round = MakeRoundButton(); },
        [](Assets& a) { a.toggle_on = MakeToggle(true); },
        [](Assets& a) { a.toggle_off = MakeToggle(false); },
        [](Assets& a) { a.click = MakeClick(); },
        [](Assets& a) { a.music = MakeMusic(); },
    };
    for (int d = 0; d < 10; ++d) p.push_back([d](Assets& a) { a.digits[d] = MakeDigit(d); });
    const std::pair<ImagePtr Assets::*, IconKind> icons[] = {
        {&Assets::icon_play, IconKind::Play},
        {&Assets::icon_back, IconKind::Back},
        {&Assets::icon_restart, IconKind::Restart},
        {&Assets::icon_hint, IconKind::Hint},
        {&Assets::icon_key, IconKind::Key},
        {&Assets::icon_settings, IconKind::Settings},
        {&Assets::icon_rules, IconKind::Rules},
        {&Assets::icon_store, IconKind::Store},
        {&Assets::icon_leaderboard, IconKind::Leaderboard},
        {&Assets::icon_share, IconKind::Share},
        {&Assets::icon_rate, IconKind::Rate},
        {&Assets::icon_sound_on, IconKind::SoundOn},
        {&Assets::icon_sound_off, IconKind::SoundOff},
        {&Assets::icon_music_on, IconKind::MusicOn},
        {&Assets::icon_music_off, IconKind::MusicOff},
        {&Assets::icon_ok, IconKind::Ok},
        {&Assets::icon_close, IconKind::Close},
        {&Assets::icon_video, IconKind::Video},
        {&Assets::icon_community, IconKind::Community},
        {&Assets::icon_chat, IconKind::Chat},
        {&Assets::icon_vibration, IconKind::Vibration},
    };
    for (const auto& [field, kind] : icons)
        p.push_back([field, kind](Assets& a) { a.*field = MakeButtonIcon(kind); });
    return p;
}

// A browser page without threads makes the rest between frames instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr StagedAssets::Rest kRest = StagedAssets::Rest::InSlices;
#else
constexpr StagedAssets::Rest kRest = StagedAssets::Rest::OnThread;
#endif

StagedAssets& Stages() {
    // The digits are drawn with the default font: loaded first, it outlives this set, so a
    // worker still drawing as the program ends never finds it gone.
    DefaultFont(false);
    static StagedAssets stages(SplashPieces(), RestPieces(), kRest);
    return stages;
}

}  // namespace

void StartSplashAssets() {
    Stages().StartFirst();
}

SplashArt SplashAssets() {
    const Assets& a = Stages().First();
    return {a.background, a.icon, a.spinner};
}

bool AdvanceAssets(double seconds) {
    return Stages().Advance(seconds);
}

bool AssetsMade() {
    return Stages().Made();
}

std::shared_ptr<const Assets> BuildAssets() {
    return Stages().All();
}

}  // namespace art
