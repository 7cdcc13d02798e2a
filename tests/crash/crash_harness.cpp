// Kills the real game again and again while it plays and saves, and checks after every kill that
// each stored file is whole, holds the state from before or after the save it interrupted, and
// is what the next start resumes with.
//
//   unbroken_crash [--kills N] [--seed S] [--folder DIR]
//
// Prints "kills K, saves interrupted I, states lost L"; exits 0 only when nothing was lost.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "crash/journal.h"
#include "crash/scripted_player.h"
#include "crash/stored_state.h"
#include "engine/files.h"

namespace {

namespace fs = std::filesystem;
using crash::JournalEvent;

struct Options {
    int kills = 100;
    unsigned seed = 0;
    std::string folder;
};

// Reads the options as name and value pairs, so a name without a value, an unknown name, or a
// number that does not convert gives nullopt, and main prints the usage.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    // A random seed unless --seed replaces it; Main prints it so that the same seed can be given
    // again.
    options.seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        try {
            if (arg == "--kills") {
                options.kills = std::stoi(value);
            } else if (arg == "--seed") {
                options.seed = static_cast<unsigned>(std::stoul(value));
            } else if (arg == "--folder") {
                options.folder = value;
            } else {
                return std::nullopt;
            }
        } catch (...) {
            return std::nullopt;
        }
    }
    if (options.kills < 1) return std::nullopt;
    return options;
}

// How one player process ended, pieced together from its wait status and its journal. `killed` and
// `quit` are never both set, and a run with a `failure` has `killed` false.
struct Run {
    bool killed = false;
    bool quit = false;
    std::string failure;  // the player ended some other way
    std::vector<JournalEvent> journal;
    double seconds = 0;
};

// One player process; `timedKill` kills it from outside after that many seconds.
Run RunOnce(const std::string& data, const std::string& journalPath, const crash::PlayerPlan& plan,
            std::optional<double> timedKill) {
    Run run;
    std::error_code ec;
    // The child appends, so records left from the run before would be read as this run's.
    fs::remove(journalPath, ec);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(3);
        // _exit: the parent's buffers and exit handlers are not the child's to run.
        ::_exit(crash::RunPlayer(data, fd, plan));
    }
    if (child < 0) {
        run.failure = "cannot start a player process";
        return run;
    }
    int status = 0;
    bool ended = false;
    if (timedKill) {
        // Killed at the moment unless it has quit by then.
        const auto deadline = start + std::chrono::duration<double>(*timedKill);
        // WNOHANG returns 0 while the child runs, so `ended` turns true only once it has been
        // reaped, and the loop looks again every 200 microseconds.
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            ended = ::waitpid(child, &status, WNOHANG) == child;
            if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!ended) ::kill(child, SIGKILL);
    }
    // Collects the child unless the loop above already did; a wait broken off by a signal is tried
    // again.
    while (!ended && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.journal = crash::ReadJournal(engine::ReadFile(journalPath).value_or(""));
    for (const auto& e : run.journal) run.quit |= e.kind == JournalEvent::Kind::Quit;
    // The player's own SIGKILL and the one from outside count alike. A kill that lands after the
    // Quit record counts as a normal quit, since that record is the last thing the player
    // journals.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && !run.quit) {
        run.killed = true;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.quit) {
    } else if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        // Leaving with 0 but without a Quit record also ends here, as "player exited with 0".
        run.failure = WIFEXITED(status)
                          ? "player exited with " + std::to_string(WEXITSTATUS(status))
                          : "player died of signal " + std::to_string(WTERMSIG(status));
    }
    return run;
}

// Runs players one after another on the same data folder and checks the folder after each. What it
// has seen stored carries over from run to run, so a loss shows against earlier runs too, and the
// calendar and the random numbers go forward across all of them.
class Harness {
  public:
    Harness(const Options& options, fs::path root)
        : options_(options), rng_(options.seed), root_(std::move(root)) {
        fs::create_directories(Data());
        // A folder given again goes on from what it holds.
        const engine::FileRead prefs = engine::ReadStoredFile(Data() + "/prefs.json");
        if (prefs.kind == engine::FileRead::Kind::Read) known_ = prefs.text;
        // Called for what it puts into `services_`; its result is left out of the counts.
        crash::CheckGameServicesFile(Data() + "/game_services.json", services_);
    }

    int Main() {
        std::cout << "crash harness: seed " << options_.seed << ", folder " << root_.string()
                  << std::endl;
        // A first run that is not killed tells how long a run takes and how many saves it makes.
        Check(RunOnce(Data(), Journal(), Plan(), std::nullopt), "first run");
        int runs = 1;
        // Not every run ends in a kill, so the runs are capped: 100 kills allow up to 410 counted
        // runs. Twenty failures also end the loop.
        while (kills_ < options_.kills && runs < 4 * options_.kills + 10 && failures_ < 20) {
            crash::PlayerPlan plan = Plan();
            std::optional<double> timed;
            if (runs % 2 == 0) {
                // Even runs are set to die inside a save. Until a normal quit has shown more than
                // three saves, the number is drawn from 1 to 3; a number the run never reaches
                // lets it quit normally.
                plan.killInSave = std::uniform_int_distribution<int>(1, std::max(3, saves_))(rng_);
                const int step = std::uniform_int_distribution<int>(0, 9)(rng_);
                // Seven in ten die at Wrote, two at Synced, one at Renamed.
                plan.killStep = step < 7   ? engine::WriteStep::Wrote
                                : step < 9 ? engine::WriteStep::Synced
                                           : engine::WriteStep::Renamed;
                plan.killAt = std::uniform_real_distribution<double>(0, 1)(rng_);
            } else {
                // Drawn up to a fifth past the longest normal run: with 0.5 seconds, from 0 to
                // 0.6. The late ones may find the player gone.
                timed = std::uniform_real_distribution<double>(0, 1.2 * longest_)(rng_);
            }
            Check(RunOnce(Data(), Journal(), plan, timed), "run " + std::to_string(runs));
            ++runs;
            // `reported_` keeps a run without a kill from printing the same hundred twice.
            if (kills_ % 100 == 0 && kills_ > reported_) {
                reported_ = kills_;
                std::cout << "  " << kills_ << " kills, " << lost_ << " states lost so far"
                          << std::endl;
            }
        }
        // The last kill is checked by one more start.
        Check(RunOnce(Data(), Journal(), Plan(), std::nullopt), "last run");
        std::cout << "kills " << kills_ << ", saves interrupted " << interrupted_
                  << ", states lost " << lost_ << " (runs " << runs + 1 << ", normal quits "
                  << quits_ << ", other failures " << failures_ << ")" << std::endl;
        // Falling short of the asked kills fails too, even with nothing lost.
        return lost_ == 0 && failures_ == 0 && kills_ >= options_.kills ? 0 : 1;
    }

  private:
    std::string Data() const { return (root_ / "data").string(); }
    std::string Journal() const { return (root_ / "journal").string(); }

    // Draws the next plan and moves the calendar on: the first run starts on day 0, the next on
    // day 64, so the clock does not go back between runs. The plan kills nothing by itself; Main
    // adds the kill.
    crash::PlayerPlan Plan() {
        crash::PlayerPlan plan;
        plan.seed = static_cast<unsigned>(rng_());
        plan.actions = std::uniform_int_distribution<int>(3, 14)(rng_);
        plan.wallClock = kFirstDay + static_cast<std::time_t>(day_) * 24 * 60 * 60;
        day_ += crash::kMaxDaysPerRun;
        return plan;
    }

    void Fail(int& counter, const std::string& where, const std::string& why) {
        ++counter;
        std::cerr << where << ": " << why << std::endl;
    }

    // Replays the journal to learn which preference texts may be on disk, then checks each stored
    // file. If text x was saved and a save of y had begun when the kill came, `committed` is x and
    // `inflight` is y, and either is accepted; with no save open, only x is.
    void Check(const Run& run, const std::string& where) {
        if (!run.failure.empty()) Fail(failures_, where, run.failure);
        // A run that saves nothing must leave the text of the run before.
        std::optional<std::string> committed = known_;
        std::optional<std::string> inflight;
        int saves = 0;
        for (const auto& e : run.journal) {
            switch (e.kind) {
                case JournalEvent::Kind::SaveBegun:
                    inflight = e.text;
                    ++saves;
                    break;
                case JournalEvent::Kind::SaveDone:
                    committed = inflight;
                    inflight.reset();
                    break;
                case JournalEvent::Kind::Resumed:
                    if (!e.text.empty()) Fail(lost_, where, e.text);
                    break;
                case JournalEvent::Kind::Quit:
                    break;
            }
        }
        if (run.killed) {
            ++kills_;
            if (inflight) ++interrupted_;
        } else if (run.quit) {
            ++quits_;
            saves_ = std::max(saves_, saves);
            longest_ = std::max(longest_, run.seconds);
            if (inflight) Fail(failures_, where, "a save began and never finished");
        }

        const std::string data = Data();
        const engine::FileRead prefs = engine::ReadStoredFile(data + "/prefs.json");
        if (prefs.kind == engine::FileRead::Kind::Missing) {
            if (committed) Fail(lost_, where, "the preference file vanished");
        } else if (prefs.kind == engine::FileRead::Kind::Unreadable) {
            Fail(lost_, where, prefs.error);
        } else if (prefs.text != committed && prefs.text != inflight) {
            Fail(lost_, where,
                 "the preference file holds neither the state before the last save nor after it (" +
                     std::to_string(prefs.text.size()) + " bytes)");
        } else if (const std::string why = crash::CheckPrefsText(prefs.text); !why.empty()) {
            Fail(lost_, where, why);
        }
        // Taken over even after a mismatch, so one loss is not reported again by each later run.
        if (prefs.kind == engine::FileRead::Kind::Read) known_ = prefs.text;

        if (const std::string why =
                crash::CheckGameServicesFile(data + "/game_services.json", services_);
            !why.empty())
            Fail(lost_, where, why);
        // `kills_` already counts this run, so a line torn by its kill is allowed for.
        if (const std::string why =
                crash::CheckAnalyticsFile(data + "/analytics.jsonl", analyticsEvents_, kills_);
            !why.empty())
            Fail(lost_, where, why);
        if (const std::string why = crash::CheckIconFile(data + "/Icon.png"); !why.empty())
            Fail(failures_, where, why);
    }

    // Noon of a fixed day, so that every run sees the same calendar.
    static constexpr std::time_t kFirstDay = 1767268800;  // 2026-01-01 12:00 UTC

    Options options_;
    std::mt19937 rng_;
    fs::path root_;
    long long day_ = 0;
    std::optional<std::string> known_;
    crash::GameServicesSeen services_;
    size_t analyticsEvents_ = 0;
    int kills_ = 0, interrupted_ = 0, lost_ = 0, quits_ = 0, failures_ = 0;
    int saves_ = 0;
    int reported_ = 0;
    // Seconds; a starting value for the timed kills until a normal run takes longer.
    double longest_ = 0.5;
};

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: unbroken_crash [--kills N] [--seed S] [--folder DIR]\n";
        return 2;
    }
    // Only a folder this program made up is deleted; one given with --folder stays, whatever the
    // result.
    const bool owned = options->folder.empty();
    const fs::path root =
        owned ? fs::temp_directory_path() / ("unbroken-crash-" + std::to_string(::getpid()))
              : fs::path(options->folder);
    if (owned) fs::remove_all(root);
    int code = 0;
    {
        Harness harness(*options, root);
        code = harness.Main();
    }
    if (owned && code == 0) fs::remove_all(root);
    if (code != 0) std::cerr << "data folder kept for a look: " << root.string() << "\n";
    return code;
}
