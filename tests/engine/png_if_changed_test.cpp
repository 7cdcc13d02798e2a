// The share icon is the same at every start: it is written only when missing or not the same.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/files.h"
#include "engine/png.h"

namespace {

namespace fs = std::filesystem;

// Two icons with different red differ in all pixels. Green follows the byte offset and wraps at
// 256, so it repeats every 64 pixels, which is four rows.
engine::Image Icon(std::uint8_t red) {
    engine::Image img(16, 16, "icon");
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = red;
        img.rgba[i + 1] = static_cast<std::uint8_t>(i);
        img.rgba[i + 3] = 255;
    }
    return img;
}

std::string Encoded(const engine::Image& img) {
    const auto bytes = engine::EncodePng(img);
    return {bytes.begin(), bytes.end()};
}

TEST(WritePngIfChanged, WritesOnlyWhatIsMissingOrDifferent) {
    const fs::path folder = fs::temp_directory_path() / "unbroken-png-if-changed";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "Icon.png").string();

    struct Step {
        const char* what;
        std::function<void()> before;
        std::uint8_t red;
        bool written;
    };
    // The steps build on each other: the file and its .sum note stay from one to the next. The
    // replaced file has the right length and an old note beside it, so neither of these alone may
    // count as proof that the icon is unchanged.
    const Step steps[] = {
        {"no file yet", [] {}, 10, true},
        {"the same icon again", [] {}, 10, false},
        {"another icon", [] {}, 200, true},
        {"the file replaced by other bytes of the same length",
         [&] { engine::WriteFileAtomic(path, std::string(Encoded(Icon(200)).size(), 'x')); }, 200,
         true},
        {"the note lost", [&] { fs::remove(path + ".sum"); }, 200, true},
        {"the file lost", [&] { fs::remove(path); }, 200, true},
        {"all as written", [] {}, 200, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        // Set an hour back, so that a rewrite shows in the time even where the file system's clock
        // is coarse.
        const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
        if (fs::exists(path)) fs::last_write_time(path, old_time);
        // Starts as the opposite of what is expected, so the call has to set it in both
        // directions.
        bool written = !step.written;
        EXPECT_EQ(engine::WritePngIfChanged(path, Icon(step.red), &written), "");
        EXPECT_EQ(written, step.written);
        EXPECT_EQ(engine::ReadFile(path), Encoded(Icon(step.red)));
        if (!step.written) {
            EXPECT_EQ(fs::last_write_time(path), old_time) << "left untouched";
        }
    }
    fs::remove_all(folder);
}

TEST(WritePngIfChanged, AFolderThatIsNotThereIsAnError) {
    // Starts true, so the check below shows that a failed call clears it.
    bool written = true;
    const std::string err =
        engine::WritePngIfChanged("/nonexistent-unbroken/Icon.png", Icon(1), &written);
    EXPECT_NE(err, "");
    EXPECT_FALSE(written);
}

}  // namespace
