#include "art/assets.h"

#include <cstdlib>

#include "art/button_icons.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "art/staged_assets.h"
#include "render/font.h"

namespace art {

namespace {

using Piece = StagedAssets::Piece;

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
    kLock,
    kButtonRound,
    kClick,
    kMusic,
    kFirstDigit,
    kParts = kFirstDigit + 10,
};

void WaitForWorkers();

void MakePart(Assets& a, int part) {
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
        case kLock:
            a.lock = MakeLock();
            break;
        case kButtonRound:
            a.button_round = MakeRoundButton();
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

ImagePtr Icon(int kind) {
    return MakeButtonIcon(static_cast<IconKind>(kind));
}
ImagePtr Cell(int locked) {
    return MakeLevelCell(locked != 0);
}
ImagePtr Toggle(int on) {
    return MakeToggle(on != 0);
}
ImagePtr Crown(int) {
    return MakeCrown();
}
ImagePtr GameIcon(int) {
    return MakeGameIcon();
}
constexpr int Kind(IconKind kind) {
    return static_cast<int>(kind);
}

}  // namespace

ImagePtr OnDemandImage::get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    ImagePtr image = made_.lock();
    if (!image) {
        image = make_(what_);
        made_ = image;
    }
    return image;
}

bool OnDemandImage::held() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !made_.expired();
}

OnDemandImage& OnDemandImage::operator=(ImagePtr made) {
    std::lock_guard<std::mutex> lock(mutex_);
    made_ = made;
    ahead_ = std::move(made);
    return *this;
}

void OnDemandImage::LetGo() const {
    ImagePtr kept;  // freed outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    kept = std::move(ahead_);
}

Assets::Assets()
    : icon(GameIcon, 0),
      crown(Crown, 0),
      cell(Cell, 0),
      cell_locked(Cell, 1),
      toggle_on(Toggle, 1),
      toggle_off(Toggle, 0),
      icon_play(Icon, Kind(IconKind::Play)),
      icon_back(Icon, Kind(IconKind::Back)),
      icon_restart(Icon, Kind(IconKind::Restart)),
      icon_hint(Icon, Kind(IconKind::Hint)),
      icon_key(Icon, Kind(IconKind::Key)),
      icon_settings(Icon, Kind(IconKind::Settings)),
      icon_rules(Icon, Kind(IconKind::Rules)),
      icon_store(Icon, Kind(IconKind::Store)),
      icon_leaderboard(Icon, Kind(IconKind::Leaderboard)),
      icon_share(Icon, Kind(IconKind::Share)),
      icon_rate(Icon, Kind(IconKind::Rate)),
      icon_sound_on(Icon, Kind(IconKind::SoundOn)),
      icon_sound_off(Icon, Kind(IconKind::SoundOff)),
      icon_music_on(Icon, Kind(IconKind::MusicOn)),
      icon_music_off(Icon, Kind(IconKind::MusicOff)),
      icon_ok(Icon, Kind(IconKind::Ok)),
      icon_close(Icon, Kind(IconKind::Close)),
      icon_video(Icon, Kind(IconKind::Video)),
      icon_community(Icon, Kind(IconKind::Community)),
      icon_chat(Icon, Kind(IconKind::Chat)),
      icon_vibration(Icon, Kind(IconKind::Vibration)) {}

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

void SplashArtHandedOver() {
    // Only once the stage is made: a piece still drawing the icon would keep it again.
    if (Stages().FirstMade()) Stages().First().icon.LetGo();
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
