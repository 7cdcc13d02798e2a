#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class Splash;
namespace art {
struct SplashArt;
}  // namespace art

// The splash picture: camera and background, the icon, the title "Unbroken", a tagline and a
// spinner, with the splash animation (disabled until `splash` enables it) whose end calls
// `gameLoadded`. Returns the canvas.
engine::GameObject* BuildSplashVisuals(engine::Engine& engine, Splash& splash,
                                       const art::SplashArt& art);

// Name and length of the splash content's fade-in, played by `Splash` from its first frame.
inline constexpr const char* kSplashIntro = "Intro";
inline constexpr double kSplashIntroSeconds = 0.6;
// Name and length of the splash animation.
inline constexpr const char* kSplashAnimation = "Splash";
inline constexpr double kSplashAnimationSeconds = 1.4;
