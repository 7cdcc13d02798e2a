/*
 * Checks when preferences given to SavePrefs reach prefs.json. Until the first frame has been
 * presented a save is only held; Present writes it, and so does destroying the backend if no frame
 * came. After that a save goes to disk within the call. The tests work in a temporary folder of
 * their own and compare the file before and after these steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/draw_list.h"
#include "engine/files.h"
#include "sdl/sdl_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The desktop backend on a software surface, storing in `folder`.
struct Backend : sdl_test::Offscreen {
    explicit Backend(const std::string& folder) : Offscreen(40, 30, folder) {}
    // Presents a list with only a clear colour, sized like the 40 by 30 surface. The call to
    // Present is what lets a held save go, so the tests use this as the step between held and
    // written.
    void ShowAFrame() {
        engine::DrawList list;
        list.width = 40;
        list.height = 30;
        list.clear = engine::Color::Rgb(0x203040);
        platform->Present(list);
    }
};

std::string Stored(const test::TempFolder& dir) {
    return engine::ReadFile((dir.path() / "prefs.json").string()).value_or("(none)");
}

TEST(FirstFrameSave, SavesBeforeTheFirstFrameAreWrittenAsItIsShownTheLastOneWins) {
    test::TempFolder dir;
    Backend backend(dir.path().string());
    ASSERT_TRUE(backend.platform) << backend.error;
    // An empty result means no error. At this point it says only that the save was accepted, as
    // the file does not exist yet.
    EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":10}"), "");
    EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":10,\"first\":1}"), "");
    EXPECT_EQ(Stored(dir), "(none)") << "nothing written before the first frame";
    EXPECT_FALSE(backend.platform->firstFrameShownAt());

    // The two clock readings enclose the call, so the recorded time must lie between them whatever
    // the speed of the machine.
    const auto before = std::chrono::steady_clock::now();
    backend.ShowAFrame();
    const auto after = std::chrono::steady_clock::now();
    EXPECT_EQ(Stored(dir), "{\"Star\":10,\"first\":1}");
    // The start's time ends as the frame is shown; the held save comes after.
    const auto shown = backend.platform->firstFrameShownAt();
    ASSERT_TRUE(shown);
    EXPECT_GE(*shown, before);
    EXPECT_LE(*shown, after);
    EXPECT_EQ(backend.platform->LoadPrefs().text, "{\"Star\":10,\"first\":1}");

    // From then on every save is written before it returns.
    EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":11}"), "");
    EXPECT_EQ(Stored(dir), "{\"Star\":11}");
    backend.ShowAFrame();
    EXPECT_EQ(Stored(dir), "{\"Star\":11}") << "a later frame writes nothing again";
    EXPECT_EQ(backend.platform->firstFrameShownAt(), shown) << "the first frame's, kept";
}

TEST(FirstFrameSave, AFrameThatCannotBeShownStillReleasesTheHeldSave) {
    test::TempFolder dir;
    Backend backend(dir.path().string());
    ASSERT_TRUE(backend.platform) << backend.error;
    const engine::Image nothing;
    backend.rasterize_nothing = &nothing;
    EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":10}"), "");
    backend.ShowAFrame();
    EXPECT_EQ(Stored(dir), "{\"Star\":10}") << "a window that draws nothing must not hold saves";
    EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":12}"), "");
    EXPECT_EQ(Stored(dir), "{\"Star\":12}");
}

TEST(FirstFrameSave, ABackendClosedBeforeAnyFrameStillWritesWhatItWasGiven) {
    test::TempFolder dir;
    {
        // The inner block ends the backend's life, and its destruction writes the save; the file
        // can be checked only after the closing brace.
        Backend backend(dir.path().string());
        ASSERT_TRUE(backend.platform) << backend.error;
        EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":10}"), "");
        EXPECT_EQ(Stored(dir), "(none)");
    }
    EXPECT_EQ(Stored(dir), "{\"Star\":10}");
}

TEST(FirstFrameSave, AHeldSaveThatFailsIsLogged) {
    test::TempFolder dir;
    // A folder where the file should be: the rename onto it fails.
    fs::create_directories(dir.path() / "prefs.json" / "in-the-way");
    {
        Backend backend(dir.path().string());
        ASSERT_TRUE(backend.platform) << backend.error;
        // The save is only held here, so its failure cannot be returned to this caller and has to
        // go to the log.
        EXPECT_EQ(backend.platform->SavePrefs("{\"Star\":10}"), "");
        backend.ShowAFrame();
        // With the first frame past, the write happens within the call and the error comes back as
        // text.
        EXPECT_NE(backend.platform->SavePrefs("{\"Star\":11}"), "") << "saves fail as before";
    }
    const std::string log = engine::ReadFile((dir.path() / "unbroken.log").string()).value_or("");
    EXPECT_NE(log.find("preferences not saved: "), std::string::npos) << log;
    // The failed rename must leave what stood in its place untouched.
    EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.json"));
}

}  // namespace
