/*
 * Plays the game in one process and journals what happens. RunPlayer notes what is stored before
 * it starts the game, hooks into the saves, boots, and compares the state the game came up with
 * against the stored one. Then it lets Player carry out random actions, which can cause further
 * saves, until the plan is through or the process is killed. The Quit record comes last, so its
 * absence tells that the run was cut short.
 */
#include "crash/scripted_player.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "board/main_script.h"
#include "core/basic_stuff.h"
#include "core/stroke_rules.h"
#include "crash/journal.h"
#include "crash/stored_state.h"
#include "engine/ui/rect_transform.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace crash {

namespace {

constexpr long kDay = 24L * 60 * 60;

int CatalogueSize() {
    return static_cast<int>(BasicStuff::_level().size());
}

// Plays through the screen by taps and drags, apart from loading scenes directly. Keeps
// references, so the runner and the generator must outlive it.
class Player {
  public:
    Player(test::GameRunner& runner, std::mt19937& rng) : runner_(runner), rng_(rng) {}

    bool TapNamed(const std::string& name) {
        engine::GameObject* object = runner_.Find(name);
        if (!object) return false;
        runner_.Tap(engine::RectOf(*object).ScreenCenter());
        return true;
    }

    // Opens the board of a level as its cell would.
    bool Open(int index) {
        BasicStuff::LeveleNo = index;
        runner_.engine().LoadScene("Play");
        runner_.Frames(2);
        return runner_.FindComponent<MainScript>() != nullptr;
    }

    // Draws the stored solution of the open level in one drag; the completion saves.
    void Solve(int index) {
        auto* board = runner_.FindComponent<MainScript>();
        if (!board) return;
        const auto& codes = BasicStuff::_pairLevel()[static_cast<size_t>(index)];
        // Takes the codes to chain, each starting where the one before ended, so 0001, 0102, 0200
        // give the path 00, 01, 02, 00.
        std::vector<std::string> path{std::string(core::FirstDotOf(codes.front()))};
        for (const auto& code : codes) path.emplace_back(core::SecondDotOf(code));
        std::vector<engine::Vec2> points;
        // The points follow the order of the path, not of the dots, and a dot passed twice gives
        // two points.
        for (const auto& name : path)
            for (auto& dot : board->mapObject)
                if (dot && dot->name() == name) points.push_back(runner_.ScreenOf(dot.get()));
        // Now and then slowly, so that the rating varies.
        runner_.Drag(points, std::uniform_int_distribution<int>(1, 3)(rng_));
        runner_.Advance(1.0);
    }

    // Pays a star for the hint of the open level, which reloads it in hint mode.
    void BuyHint() {
        if (!TapNamed("HintButton")) return;
        runner_.Advance(1.05);
        TapNamed("UseHintButton");
        runner_.Advance(0.35);
        runner_.Frames(2);
    }

    // The next day's first visit of the dashboard, which grants the daily star.
    void CollectDailyStar() {
        // One day per visit, so a run with at most 14 actions, as the harness plans it, stays well
        // under kMaxDaysPerRun.
        runner_.platform().AdvanceWallClock(kDay);
        runner_.engine().LoadScene("Dashboard");
        runner_.Advance(3.5);
    }

    void PauseAndResume() {
        runner_.Pause();
        runner_.Advance(std::uniform_real_distribution<double>(0.02, 0.3)(rng_));
        runner_.Resume();
        runner_.Frames(1);
    }

    // Mostly the first unsolved level, sometimes one played before.
    int PickLevel() {
        const auto& list = GS::Inst->_detail._levelList;
        // Keeps the index inside both the catalogue and the record list.
        const int playable = std::min(CatalogueSize(), static_cast<int>(list.size()));
        std::vector<int> unlocked;
        for (int i = 0; i < playable; ++i)
            if (list[static_cast<size_t>(i)].isUnlock) unlocked.push_back(i);
        if (unlocked.empty()) return 0;
        // Seven in ten picks take the last unlocked level, the others any unlocked one.
        if (std::uniform_int_distribution<int>(0, 9)(rng_) < 7) return unlocked.back();
        return unlocked[std::uniform_int_distribution<size_t>(0, unlocked.size() - 1)(rng_)];
    }

  private:
    test::GameRunner& runner_;
    std::mt19937& rng_;
};

std::string LeftoverTemporaryFiles(const std::string& folder) {
    std::string found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty walk, thus no complaint.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!engine::IsTemporaryFileName(name)) continue;
        found += ' ';
        found += name;
    }
    if (found.empty()) return found;
    return "temporary files left after the start:" + found;
}

}  // namespace

int RunPlayer(const std::string& folder, int journal, const PlayerPlan& plan) {
    // Read before the runner exists, since the game may save during its start.
    const engine::FileRead before = engine::ReadStoredFile(folder + "/prefs.json");
    std::optional<std::string> stored;
    if (before.kind == engine::FileRead::Kind::Read) stored = before.text;

    test::GameRunner runner{std::filesystem::path(folder)};
    engine::HeadlessPlatform& platform = runner.platform();
    platform.SetWallClock(plan.wallClock);
    int journaled = 0;
    // Set before the boot, so that saves made while starting are journaled too.
    platform.WatchSaves([&](const std::string& text, engine::WriteStep step, size_t written) {
        const int save = platform.saveCount();
        // The hook runs at several steps of a save; the text goes out once, before any kill below,
        // so the harness knows what was being written.
        if (save != journaled) {
            journaled = save;
            WriteJournal(journal, {JournalEvent::Kind::SaveBegun, text});
        }
        // With killAt 0.5 and a text of 1000 characters, a Wrote kill comes at the first report of
        // 500 or more written; other steps ignore the share. Saves count from 1, so a killInSave
        // of 0 matches none.
        if (save == plan.killInSave && step == plan.killStep &&
            (step != engine::WriteStep::Wrote ||
             static_cast<double>(written) >= plan.killAt * static_cast<double>(text.size())))
            ::kill(::getpid(), SIGKILL);
        // A kill at Renamed strikes before this record, leaving the new text in place with its
        // save still open in the journal.
        if (step == engine::WriteStep::Renamed)
            WriteJournal(journal, {JournalEvent::Kind::SaveDone, {}});
        return 0;
    });

    runner.BootToFirstScene();
    if (!runner.HandedOver()) {
        WriteJournal(journal, {JournalEvent::Kind::Resumed, "the game never left the splash"});
        return 1;
    }
    const ResumeState shown{GS::Inst->starCount, GS::Inst->isHint, GS::Inst->isKey,
                            GS::Inst->_detail._levelList};
    const ResumeState expected = ExpectedResume(stored, CatalogueSize());
    std::string mismatch = LeftoverTemporaryFiles(folder);
    // A wrong state replaces the note about leftover files, as one record carries one reason.
    if (!(shown == expected))
        mismatch = "started with " + shown.Describe() + "; stored was " + expected.Describe();
    WriteJournal(journal, {JournalEvent::Kind::Resumed, mismatch});

    std::mt19937 rng(plan.seed);
    Player player(runner, rng);
    // kActions is the count for the draw, and Wait goes to the default branch.
    enum Action { Solve, Hint, Daily, PauseResume, Wait, kActions };
    for (int i = 0; i < plan.actions; ++i) {
        switch (std::uniform_int_distribution<int>(0, kActions - 1)(rng)) {
            case Solve: {
                const int level = player.PickLevel();
                if (player.Open(level)) player.Solve(level);
                break;
            }
            case Hint: {
                const int level = player.PickLevel();
                if (!player.Open(level)) break;
                player.BuyHint();
                if (std::uniform_int_distribution<int>(0, 1)(rng)) player.Solve(level);
                break;
            }
            case Daily:
                player.CollectDailyStar();
                break;
            case PauseResume:
                player.PauseAndResume();
                break;
            default:
                runner.Advance(std::uniform_real_distribution<double>(0.05, 1.0)(rng));
                break;
        }
    }
    runner.Quit();
    runner.Frames(1);
    WriteJournal(journal, {JournalEvent::Kind::Quit, {}});
    return 0;
}

}  // namespace crash
