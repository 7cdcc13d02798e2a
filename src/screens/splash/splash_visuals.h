#pragma once

namespace engine {
class Engine;
class Picture;
}  // namespace engine
class Splash;
namespace art {
struct SplashArt;
}  // namespace art

struct SplashPictures {
    engine::Picture *icon = nullptr, *spinner = nullptr;
};

// The splash picture: camera and background, the icon, the title "Unbroken", a tagline and a
// spinner, with the splash animation (disabled until `splash` enables it) whose end calls
// `gameLoadded`. A picture whose sprite `art` does not have yet is built disabled, to be given
// its sprite later.
SplashPictures BuildSplashVisuals(engine::Engine& engine, Splash& splash,
                                  const art::SplashArt& art);

// Name and length of the splash content's fade-in, played by `Splash` from its first frame.
inline constexpr const char* kSplashIntro = "Intro";
inline constexpr double kSplashIntroSeconds = 0.6;
// Name and length of the splash animation.
inline constexpr const char* kSplashAnimation = "Splash";
inline constexpr double kSplashAnimationSeconds = 1.4;
