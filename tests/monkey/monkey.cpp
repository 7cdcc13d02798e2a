// Plays the whole game headless like a monkey: random taps (mostly on whatever buttons are on
// screen), drags across the board, back keys, pauses, resumes, resizes and days going by, across
// every screen the taps reach. Run in the sanitizer build, a crash or a report fails it; it also
// fails when the heap keeps growing after the warm-up.
//
//   unbroken_monkey [--frames N] [--seed S]
//
// Prints the seed first, so a failing run can be replayed with --seed.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/main_script.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "support/game_runner.h"

// The sanitizer runtime's count of bytes in use; absent from other builds.
extern "C" size_t __sanitizer_get_current_allocated_bytes()  // NOLINT(bugprone-reserved-identifier)
    __attribute__((weak));

namespace {

namespace fs = std::filesystem;

size_t HeapInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

struct Options {
    long long frames = 20000;
    unsigned seed = 0;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        try {
            if (arg == "--frames")
                options.frames = std::stoll(argv[i + 1]);
            else if (arg == "--seed")
                options.seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
            else
                return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || options.frames < 1000) return std::nullopt;
    return options;
}

class Monkey {
  public:
    Monkey(test::GameRunner& runner, unsigned seed) : runner_(runner), rng_(seed) {}

    void Act() {
        const int roll = Pick(0, 99);
        if (roll < 45) {
            TapAButton();
        } else if (roll < 58) {
            runner_.Tap(RandomPoint());
        } else if (roll < 73) {
            Drag();
        } else if (roll < 78) {
            runner_.BackKey();
        } else if (roll < 83) {
            // Hidden for a while, as when the player switches to another app.
            runner_.Pause();
            runner_.Frames(Pick(1, 30));
            runner_.Resume();
        } else if (roll < 86) {
            static const engine::Vec2 kSizes[] = {{720, 1280},  {450, 800}, {360, 640},
                                                  {1080, 1920}, {800, 600}, {1280, 720}};
            runner_.platform().SetScreenSize(kSizes[Pick(0, 5)]);
            runner_.Frames(1);
        } else if (roll < 88) {
            runner_.platform().AdvanceWallClock(24L * 60 * 60);
        } else {
            runner_.Frames(Pick(1, 90));
        }
    }

    // How often each button was tapped, by key (or name), to show which screens were reached.
    const std::map<std::string, int>& keys() const { return keys_; }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    engine::Vec2 RandomPoint() {
        const engine::Vec2 size = runner_.platform().ScreenSize();
        return {std::uniform_real_distribution<float>(0, size.x)(rng_),
                std::uniform_real_distribution<float>(0, size.y)(rng_)};
    }

    void TapAButton() {
        std::vector<engine::Button*> buttons, live;
        for (auto& root : runner_.engine().roots()) root->GetComponentsInChildren(buttons);
        for (engine::Button* b : buttons)
            if (!b->gameObject().destroyed() && b->gameObject().activeInHierarchy() &&
                b->IsInteractable())
                live.push_back(b);
        if (live.empty()) {
            runner_.Tap(RandomPoint());
            return;
        }
        engine::Button* chosen =
            live[static_cast<size_t>(Pick(0, static_cast<int>(live.size()) - 1))];
        ++keys_[chosen->key.empty() ? chosen->gameObject().name() : chosen->key];
        runner_.Tap(engine::RectOf(chosen->gameObject()).ScreenCenter());
    }

    // Across the dots of the board when there is one (strokes that draw and that are refused),
    // anywhere otherwise.
    void Drag() {
        std::vector<engine::Vec2> points;
        auto* board = runner_.FindComponent<MainScript>();
        const int count = Pick(2, 8);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* dot = nullptr;
            if (board && !board->mapObject.empty() && Pick(0, 4) > 0)
                dot = board
                          ->mapObject[static_cast<size_t>(
                              Pick(0, static_cast<int>(board->mapObject.size()) - 1))]
                          .get();
            points.push_back(dot ? runner_.ScreenOf(dot) : RandomPoint());
        }
        runner_.Drag(points, Pick(1, 5));
    }

    test::GameRunner& runner_;
    std::mt19937 rng_;
    std::map<std::string, int> keys_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: unbroken_monkey [--frames N (at least 1000)] [--seed S]\n";
        return 2;
    }
    std::cout << "monkey: seed " << options->seed << ", " << options->frames << " frames"
              << std::endl;
    const fs::path folder =
        fs::temp_directory_path() / ("unbroken-monkey-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    int code = 0;
    {
        test::GameRunner runner(folder);
        runner.BootGame();
        Monkey monkey(runner, options->seed);
        // The heap's high-water mark over the second quarter, once every screen has been built
        // at least once, against the last quarter's.
        size_t warm = 0, late = 0;
        const long long quarter = options->frames / 4;
        long long frames = 0;
        std::map<std::string, int> scenes;  // how many actions each scene saw
        while ((frames = runner.platform().presentedFrames()) < options->frames) {
            monkey.Act();
            ++scenes[runner.engine().sceneName()];
            if (frames >= quarter && frames < 2 * quarter) warm = std::max(warm, HeapInUse());
            if (frames >= 3 * quarter) late = std::max(late, HeapInUse());
        }
        std::cout << "monkey: actions per scene:";
        for (const auto& [scene, count] : scenes) std::cout << ' ' << scene << ' ' << count;
        std::cout << std::endl;
        std::cout << "monkey: buttons tapped:";
        for (const auto& [key, count] : monkey.keys()) std::cout << ' ' << key << ' ' << count;
        std::cout << std::endl;
        std::cout << "monkey: heap high-water " << warm / 1024 << " KiB after the warm-up, "
                  << late / 1024 << " KiB at the end; scene " << runner.engine().sceneName()
                  << std::endl;
        // Caches fill as new levels are seen; a leak grows with every frame.
        if (late > warm + warm / 2 + (16u << 20)) {
            std::cerr << "monkey: the heap kept growing\n";
            code = 1;
        }
        runner.Quit();
        runner.Frames(1);
    }
    fs::remove_all(folder);
    return code;
}
