#include "art/assets.h"

#include <future>

#include "art/button_icons.h"
#include "art/sounds.h"
#include "art/sprites.h"

namespace art {

namespace {

void MakeIcons(Assets& a) {
    a.icon_play = MakeButtonIcon(IconKind::Play);
    a.icon_back = MakeButtonIcon(IconKind::Back);
    a.icon_restart = MakeButtonIcon(IconKind::Restart);
    a.icon_hint = MakeButtonIcon(IconKind::Hint);
    a.icon_key = MakeButtonIcon(IconKind::Key);
    a.icon_settings = MakeButtonIcon(IconKind::Settings);
    a.icon_rules = MakeButtonIcon(IconKind::Rules);
    a.icon_store = MakeButtonIcon(IconKind::Store);
    a.icon_leaderboard = MakeButtonIcon(IconKind::Leaderboard);
    a.icon_share = MakeButtonIcon(IconKind::Share);
    a.icon_rate = MakeButtonIcon(IconKind::Rate);
    a.icon_sound_on = MakeButtonIcon(IconKind::SoundOn);
    a.icon_sound_off = MakeButtonIcon(IconKind::SoundOff);
    a.icon_music_on = MakeButtonIcon(IconKind::MusicOn);
    a.icon_music_off = MakeButtonIcon(IconKind::MusicOff);
    a.icon_ok = MakeButtonIcon(IconKind::Ok);
    a.icon_close = MakeButtonIcon(IconKind::Close);
    a.icon_video = MakeButtonIcon(IconKind::Video);
    a.icon_community = MakeButtonIcon(IconKind::Community);
    a.icon_chat = MakeButtonIcon(IconKind::Chat);
    a.icon_vibration = MakeButtonIcon(IconKind::Vibration);
}

void MakeBoardAndSymbols(Assets& a) {
    a.background = MakeBackground();
    a.dot = MakeDot(false);
    a.dot_selected = MakeDot(true);
    a.marker_start = MakeStartMarker();
    a.marker_key = MakeKeyMarker();
    a.spark = MakeSpark();
    a.finger = MakeFingerMarker();
    a.star = MakeStar(true);
    a.star_empty = MakeStar(false);
    a.crown = MakeCrown();
    a.lock = MakeLock();
    for (int d = 0; d < 10; ++d) a.digits[d] = MakeDigit(d);
    a.cell = MakeLevelCell(false);
    a.cell_locked = MakeLevelCell(true);
    a.button_round = MakeRoundButton();
    a.toggle_on = MakeToggle(true);
    a.toggle_off = MakeToggle(false);
    a.spinner = MakeSpinner();
}

// A browser page without threads would wait forever on a task that can never start.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kSideBySide = std::launch::deferred;
#else
constexpr std::launch kSideBySide = std::launch::async;
#endif

std::shared_ptr<const Assets> Make() {
    auto a = std::make_shared<Assets>();
    // Independent groups are made side by side; each task fills its own fields only.
    auto music = std::async(kSideBySide, [] { return MakeMusic(); });
    auto icon = std::async(kSideBySide, [] { return MakeGameIcon(); });
    auto icons = std::async(kSideBySide, [&a] { MakeIcons(*a); });
    MakeBoardAndSymbols(*a);
    a->click = MakeClick();
    icons.get();
    a->icon = icon.get();
    a->music = music.get();
    return a;
}

}  // namespace

std::shared_ptr<const Assets> BuildAssets() {
    static const std::shared_ptr<const Assets> assets = Make();
    return assets;
}

}  // namespace art
