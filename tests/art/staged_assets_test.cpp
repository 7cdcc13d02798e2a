#include "art/staged_assets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using art::Assets;
using art::StagedAssets;
using Rest = StagedAssets::Rest;

engine::ImagePtr Tiny(const char* name) {
    return std::make_shared<engine::Image>(2, 2, name);
}

// Counts how often each piece is made. The first stage fills the background and the icon, the
// rest three other fields, each of its own.
struct Counted {
    std::atomic<int> background{0}, icon{0}, dot{0}, star{0}, lock{0};

    std::vector<StagedAssets::Piece> First() {
        return {[this](Assets& a) { ++background, a.background = Tiny("bg"); },
                [this](Assets& a) { ++icon, a.icon = Tiny("icon"); }};
    }
    std::vector<StagedAssets::Piece> Rest() {
        return {[this](Assets& a) { ++dot, a.dot = Tiny("dot"); },
                [this](Assets& a) { ++star, a.star = Tiny("star"); },
                [this](Assets& a) { ++lock, a.lock = Tiny("lock"); }};
    }
    int RestMade() const { return dot + star + lock; }
};

std::string Name(Rest how) {
    return how == Rest::OnThread ? "on a thread" : "in slices";
}

TEST(StagedAssets, TheFirstStageAloneMakesNothingOfTheRest) {
    for (Rest how : {Rest::OnThread, Rest::InSlices})
        for (bool early : {false, true}) {
            SCOPED_TRACE(Name(how) + (early ? ", set going early" : ""));
            Counted n;
            StagedAssets stages(n.First(), n.Rest(), how);
            if (early) stages.StartFirst();
            const Assets& a = stages.First();
            stages.First();
            EXPECT_EQ(n.background, 1);
            EXPECT_EQ(n.icon, 1);
            ASSERT_NE(a.background, nullptr);
            ASSERT_NE(a.icon, nullptr);
            EXPECT_EQ(n.RestMade(), 0);
            EXPECT_EQ(a.dot, nullptr);
        }
}

// However the set is asked for, and how often, every piece is made exactly once and every asker
// gets the same set.
TEST(StagedAssets, EveryPieceIsMadeOnceWhateverTheOrderOfAsking) {
    struct Case {
        const char* name;
        std::function<void(StagedAssets&)> ask;
    };
    const Case cases[] = {
        {"the whole set at once", [](StagedAssets& s) { s.All(); }},
        {"first, then the whole set", [](StagedAssets& s) { s.First(), s.All(); }},
        {"first stage set going, then the whole set",
         [](StagedAssets& s) { s.StartFirst(), s.All(); }},
        {"first stage set going twice, then advanced until made",
         [](StagedAssets& s) {
             s.StartFirst();
             s.StartFirst();
             s.First();
             s.StartFirst();
             for (int i = 0; i < 100000 && !s.Advance(0); ++i) std::this_thread::yield();
         }},
        {"one slice, then the whole set", [](StagedAssets& s) { s.Advance(0), s.All(); }},
        {"advanced without a start",
         [](StagedAssets& s) {
             for (int i = 0; i < 100000 && !s.Advance(0); ++i) std::this_thread::yield();
         }},
    };
    for (Rest how : {Rest::OnThread, Rest::InSlices})
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(how) + ": " + c.name);
            Counted n;
            StagedAssets stages(n.First(), n.Rest(), how);
            c.ask(stages);
            const auto whole = stages.All();
            EXPECT_EQ(whole, stages.All());
            EXPECT_EQ(&*whole, &stages.First());
            EXPECT_TRUE(stages.Advance(0));
            EXPECT_EQ(n.background, 1);
            EXPECT_EQ(n.icon, 1);
            EXPECT_EQ(n.dot, 1);
            EXPECT_EQ(n.star, 1);
            EXPECT_EQ(n.lock, 1);
            EXPECT_NE(whole->dot, nullptr);
            EXPECT_NE(whole->lock, nullptr);
        }
}

// Without threads a slice makes one piece when its time is up at once, and all of them when it
// has plenty; it says the set is made only once the last piece is.
TEST(StagedAssets, SlicesMakeAtLeastOnePieceAndStopWhenTheirTimeIsUp) {
    Counted n;
    StagedAssets stages(n.First(), n.Rest(), Rest::InSlices);
    EXPECT_FALSE(stages.Advance(0));
    EXPECT_EQ(n.RestMade(), 1);
    EXPECT_FALSE(stages.Advance(0));
    EXPECT_EQ(n.RestMade(), 2);
    EXPECT_TRUE(stages.Advance(0));
    EXPECT_EQ(n.RestMade(), 3);

    Counted m;
    StagedAssets roomy(m.First(), m.Rest(), Rest::InSlices);
    EXPECT_TRUE(roomy.Advance(60));
    EXPECT_EQ(m.RestMade(), 3);
}

TEST(StagedAssets, AnEmptyRestIsMadeWithTheFirstSlice) {
    Counted n;
    StagedAssets stages(n.First(), {}, Rest::InSlices);
    EXPECT_TRUE(stages.Advance(0));
    EXPECT_EQ(n.background, 1);
    EXPECT_NE(stages.All()->icon, nullptr);
}

// A piece of the rest that takes long holds up neither the first stage nor a look at whether
// the rest is made; the whole set waits for it.
TEST(StagedAssets, ALateWorkerHoldsUpOnlyTheWholeSet) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> lateStarted{false};
    Counted n;
    auto rest = n.Rest();
    rest.push_back([&](Assets& a) {
        lateStarted = true;
        released.wait();
        a.music = std::make_shared<engine::AudioClip>();
    });
    StagedAssets stages(n.First(), rest, Rest::OnThread);
    EXPECT_FALSE(stages.Advance(0));  // sets the worker going
    EXPECT_NE(stages.First().icon, nullptr);
    for (int i = 0; i < 200 && !lateStarted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(lateStarted);
    EXPECT_FALSE(stages.Advance(0));
    EXPECT_FALSE(stages.Advance(0));

    auto whole = std::async(std::launch::async, [&] { return stages.All(); });
    EXPECT_EQ(whole.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    const auto all = whole.get();
    EXPECT_NE(all->music, nullptr);
    EXPECT_EQ(n.RestMade(), 3);
    EXPECT_TRUE(stages.Advance(0));
}

// The program's end waits for the set's threads: both stages', and it makes nothing itself,
// with threads or without.
TEST(StagedAssets, WaitHoldsUntilEveryThreadSetGoingIsDoneAndMakesNothing) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> slowDone{false}, lateDone{false};
    Counted n;
    auto first = n.First();
    first.push_back([&](Assets&) {
        released.wait();
        slowDone = true;
    });
    auto rest = n.Rest();
    rest.push_back([&](Assets& a) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        lateDone = true;
        a.music = std::make_shared<engine::AudioClip>();
    });
    StagedAssets stages(first, rest, Rest::OnThread);
    stages.StartFirst();
    auto waited = std::async(std::launch::async, [&] { stages.Wait(); });
    EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "a piece of the first stage is still being made";
    release.set_value();
    waited.get();
    EXPECT_TRUE(slowDone);
    EXPECT_EQ(n.RestMade(), 0) << "the rest was never asked for";

    stages.Advance(0);  // sets the worker going
    stages.Wait();
    EXPECT_TRUE(lateDone);
    EXPECT_EQ(n.RestMade(), 3);
    EXPECT_TRUE(stages.Made());

    Counted m;
    StagedAssets slices(m.First(), m.Rest(), Rest::InSlices);
    slices.Wait();
    EXPECT_EQ(m.background, 0);
    EXPECT_EQ(m.RestMade(), 0);
}

// The splash's first frame needs the background alone: asking for that piece does not wait for
// a slower one of the same stage, even while another thread (the one that set the stage going)
// holds the set waiting for the whole stage; and what a piece threw reaches who asks for it.
TEST(StagedAssets, OnePieceOfTheFirstStageIsReadyWithoutTheOthers) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Counted n;
    auto first = n.First();
    first.push_back([&](Assets& a) {
        released.wait();
        a.spinner = Tiny("spinner");
    });
    first.push_back([](Assets&) { throw std::runtime_error("no font"); });
    StagedAssets stages(first, n.Rest(), Rest::OnThread);
    stages.StartFirst();
    auto whole = std::async(std::launch::async, [&] { return stages.First().spinner; });
    EXPECT_EQ(whole.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);

    auto piece = std::async(std::launch::async, [&] { return stages.FirstPiece(0).background; });
    ASSERT_EQ(piece.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the background waited for the slow piece";
    EXPECT_NE(piece.get(), nullptr);
    EXPECT_FALSE(stages.FirstMade());
    EXPECT_THROW(stages.FirstPiece(3), std::runtime_error);

    release.set_value();
    EXPECT_THROW(whole.get(), std::runtime_error) << "the whole stage passes the throw on too";
    EXPECT_NE(stages.FirstPiece(2).spinner, nullptr);
    EXPECT_EQ(n.RestMade(), 0);
}

// Before the stage is set going there is nothing to wait for: the piece is made as First() makes
// the stage, here and where there are no threads.
TEST(StagedAssets, APieceAskedForBeforeTheStageIsGoingMakesTheStage) {
    for (Rest how : {Rest::OnThread, Rest::InSlices}) {
        SCOPED_TRACE(Name(how));
        Counted n;
        StagedAssets stages(n.First(), n.Rest(), how);
        EXPECT_FALSE(stages.FirstMade());
        const Assets& a = stages.FirstPiece(0);
        EXPECT_NE(a.background, nullptr);
        EXPECT_NE(a.icon, nullptr);
        EXPECT_TRUE(stages.FirstMade());
        stages.StartFirst();  // too late to set anything going
        stages.First();
        EXPECT_EQ(n.background, 1);
        EXPECT_EQ(n.icon, 1);
    }
}

// The game's own set: what the splash draws is in the whole set as the very same images.
TEST(StagedAssets, TheSplashArtIsPartOfTheWholeSet) {
    const art::SplashArt splash = art::SplashAssets();
    ASSERT_NE(splash.background, nullptr);
    ASSERT_NE(splash.icon, nullptr);
    ASSERT_NE(splash.spinner, nullptr);
    const auto whole = art::BuildAssets();
    EXPECT_EQ(splash.background, whole->background);
    EXPECT_EQ(splash.icon, whole->icon);
    EXPECT_EQ(splash.spinner, whole->spinner);
    EXPECT_EQ(art::SplashAssets().icon, splash.icon);
    EXPECT_TRUE(art::AdvanceAssets(0));
}

}  // namespace
