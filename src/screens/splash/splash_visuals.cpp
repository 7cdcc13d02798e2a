/*
 * Assembles the splash scene's objects and the function that animates them. BuildSplashVisuals
 * names the icon, tagline and spinner, and ApplySplash finds them again by those names, so the two
 * must change together. Two animators sit on the content: one fades everything in, the other runs
 * ApplySplash and reports its end to the Splash component. Both are handed to that component,
 * which decides when each starts.
 */
#include "screens/splash/splash_visuals.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/picture.h"
#include "screens/kit/ui_kit.h"
#include "screens/splash/preloader.h"
#include "screens/splash/splash.h"

namespace pal = art::palette;

namespace {

// Smoothstep: eases in and out between 0 and 1, and the clamp holds the ends, so callers may pass
// times outside their window. An input of 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The icon breathes once, the tagline rises into view and the spinner fades away.
void ApplySplash(engine::GameObject& content, float t) {
    if (engine::GameObject* icon = content.Find("SplashIcon")) {
        // Half a sine wave over the first 0.7 of the animation: the scale is 1 at the start, peaks
        // at 1.07 when t is 0.35, and is back at 1 from 0.7 on.
        const float s = 1 + 0.07f * std::sin(3.14159265f * Smooth(t / 0.7f));
        icon->transform().localScale = {s, s, 1};
    }
    if (engine::GameObject* tagline = content.Find("SplashTagline")) {
        // Runs from t = 0.25 to 0.75, lifting the tagline from -196 to -180 as it appears. The
        // -196 matches the position it is built at, so it does not jump.
        const float k = Smooth((t - 0.25f) / 0.5f);
        if (auto* text = tagline->GetComponent<engine::Text>()) text->color.a = k;
        engine::RectOf(*tagline).SetAnchoredPosition({0, -196 + 16 * k});
    }
    if (engine::GameObject* spinner = content.Find("SplashSpinner")) {
        // Holds 0.8, the alpha the spinner is built with, until t = 0.6, then falls to 0 at t = 1.
        if (auto* picture = spinner->GetComponent<engine::Picture>())
            picture->color.a = 0.8f * (1 - Smooth((t - 0.6f) / 0.4f));
    }
}

}  // namespace

SplashPictures BuildSplashVisuals(engine::Engine& engine, Splash& splash,
                                  const art::SplashArt& art) {
    engine::GameObject* cameraObject = engine.CreateObject("SplashCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->background = pal::kClear;
    camera->backgroundImage = art.background;

    engine::GameObject* canvasObject = engine::CreateUiObject("SplashCanvas", nullptr);
    canvasObject->AddComponent<engine::Canvas>();

    engine::GameObject* content = ui::Stretched(canvasObject, "SplashContent");
    // Hidden until the splash plays the fade from its first frame: the time the start took
    // before that frame is not taken from the fade, and that frame draws the background alone.
    content->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* intro = content->AddComponent<engine::Animator>();
    engine::Animation fadeIn = engine::animations::FadeIn(kSplashIntroSeconds);
    fadeIn.name = kSplashIntro;
    fadeIn.realtime = true;
    intro->AddAnimation(std::move(fadeIn));
    splash.intro = intro;

    engine::Picture* icon =
        ui::AddPicture(content, "SplashIcon", art.icon, {{0.5f, 0.5f}, {300, 300}, {0, 150}});
    ui::AddLabel(content, "SplashTitle", "Unbroken", {{0.5f, 0.5f}, {640, 128}, {0, -90}}, 112,
                 pal::kText, true);
    engine::Text* tagline = ui::AddLabel(content, "SplashTagline", "One stroke. Every line. Once.",
                                         {{0.5f, 0.5f}, {640, 52}, {0, -196}}, 32, pal::kTextMuted);
    // Matches the animation's first value, so the tagline stays invisible during the pause before
    // it.
    tagline->color.a = 0;

    engine::Picture* spinner = ui::AddPicture(content, "SplashSpinner", art.spinner,
                                              {{0.5f, 0}, {72, 72}, {0, 150}}, pal::kTextMuted);
    spinner->color.a = 0.8f;
    // Without its sprite a picture is a plain rectangle: not shown until it has one.
    for (engine::Picture* picture : {icon, spinner})
        if (!picture->sprite) picture->SetEnabled(false);
    auto* loader = content->AddComponent<Preloader>();
    loader->_rectLoader = &engine::RectOf(spinner->gameObject());
    loader->Val = -6;

    auto* animator = content->AddComponent<engine::Animator>();
    engine::Animation anim;
    anim.name = kSplashAnimation;
    anim.duration = kSplashAnimationSeconds;
    anim.realtime = true;
    anim.apply = ApplySplash;
    animator->AddAnimation(std::move(anim));
    animator->entryAnimation = kSplashAnimation;
    // A Ref rather than the raw pointer, so the end event does nothing if the Splash is gone by
    // then.
    engine::Ref<Splash> owner(&splash);
    animator->AddEvent(kSplashAnimation, engine::Animation::kAtEnd, [owner] {
        if (Splash* s = owner.get()) s->gameLoadded();
    });
    animator->SetEnabled(false);
    splash.splashAnim = animator;
    return {icon, spinner};
}
