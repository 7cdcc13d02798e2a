#include "art/assets.h"

#include <cstdlib>
#include <iterator>

#include "art/button_icons.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "art/staged_assets.h"
#include "render/font.h"

namespace art {

namespace {

using Piece = StagedAssets::Piece;

struct IconField {
    ImagePtr Assets::*field;
    IconKind kind;
};
constexpr IconField kIcons[] = {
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
constexpr int kIconCount = static_cast<int>(std::size(kIcons));

// Every piece by number, so all pieces share one small function: the page's code grows with
// each function it holds. The splash's own come first.
enum Part : int {
    kBackground,
    kGameIcon,
    kSpinner,
    kDefaultFont,
    kSplashParts,
    kDot = kSplashParts,
    kDotSelected,
    kMarkerStart,
    kMarkerKey,
    kSpark,
    kFinger,
    kStar,
    kStarEmpty,
    kCrown,
    kLock,
    kCell,
    kCellLocked,
    kButtonRound,
    kToggleOn,
    kToggleOff,
    kClick,
    kMusic,
    kFirstDigit,
    kFirstButtonIcon = kFirstDigit + 10,
    kParts = kFirstButtonIcon + kIconCount,
};

void WaitForWorkers();

void MakePart(Assets& a, int part) {
    if (part >= kFirstButtonIcon) {
        const IconField& icon = kIcons[part - kFirstButtonIcon];
        a.*icon.field = MakeButtonIcon(icon.kind);
        return;
    }
    if (part >= kFirstDigit) {
        a.digits[static_cast<size_t>(part - kFirstDigit)] = MakeDigit(part - kFirstDigit);
        return;
    }
    switch (part) {
        case kBackground:
            a.background = MakeBackground();
            break;
        case kGameIcon:
            a.icon = MakeGameIcon();
            break;
        case kSpinner:
            a.spinner = MakeSpinner();
            break;
        case kDefaultFont:
            DefaultFont(false);
            // The font is made after this set, so it is torn down before it: a worker still
            // drawing digits as the program ends is waited for first, by a handler registered
            // after the font, which therefore runs before the font goes.
            std::atexit(WaitForWorkers);
            break;
        case kDot:
            a.dot = MakeDot(false);
            break;
        case kDotSelected:
            a.dot_selected = MakeDot(true);
            break;
        case kMarkerStart:
            a.marker_start = MakeStartMarker();
            break;
        case kMarkerKey:
            a.marker_key = MakeKeyMarker();
            break;
        case kSpark:
            a.spark = MakeSpark();
            break;
        case kFinger:
            a.finger = MakeFingerMarker();
            break;
        case kStar:
            a.star = MakeStar(true);
            break;
        case kStarEmpty:
            a.star_empty = MakeStar(false);
            break;
        case kCrown:
            a.crown = MakeCrown();
            break;
        case kLock:
            a.lock = MakeLock();
            break;
        case kCell:
            a.cell = MakeLevelCell(false);
            break;
        case kCellLocked:
            a.cell_locked = MakeLevelCell(true);
            break;
        case kButtonRound:
            a.button_round = MakeRoundButton();
            break;
        case kToggleOn:
            a.toggle_on = MakeToggle(true);
            break;
        case kToggleOff:
            a.toggle_off = MakeToggle(false);
            break;
        case kClick:
            a.click = MakeClick();
            break;
        case kMusic:
            // Half the output rate: the mixer's steps between its samples are the midpoints a
            // loop made at the full rate holds, and a MiB less stays resident for the run.
            a.music = MakeMusic(22050);
            break;
        default:
            break;
    }
}

// Pieces [from, to), one per picture or sound, so a slice between two frames stays short.
std::vector<Piece> Pieces(int from, int to, bool music = true) {
    std::vector<Piece> pieces;
    for (int part = from; part < to; ++part)
        if (music || part != kMusic) pieces.push_back([part](Assets& a) { MakePart(a, part); });
    return pieces;
}

// A browser page without threads makes the rest between frames instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr StagedAssets::Rest kRest = StagedAssets::Rest::InSlices;
#else
constexpr StagedAssets::Rest kRest = StagedAssets::Rest::OnThread;
#endif

StagedAssets& Stages(bool music = true) {
    static StagedAssets stages(Pieces(0, kSplashParts), Pieces(kSplashParts, kParts, music), kRest);
    return stages;
}

void WaitForWorkers() {
    Stages().Wait();
}

}  // namespace

std::future<void> StartSplashAssets(bool music) {
    Stages(music);
    // Done once the splash's pieces are: a caller that leaves early then finds no piece still
    // making the font as the program ends.
    if constexpr (kRest == StagedAssets::Rest::OnThread)
        return std::async(std::launch::async, [] {
            Stages().StartFirst();
            Stages().First();
        });
    return {};
}

SplashArt SplashAssets() {
    const Assets& a = Stages().First();
    return {a.background, a.icon, a.spinner};
}

ImagePtr SplashBackground() {
    return Stages().FirstPiece(kBackground).background;
}

bool SplashArtMade() {
    return Stages().FirstMade();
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
