/*
 * Exercises the local game services client on a headless engine and checks what it answers,
 * stores, logs and draws. LocalRun boots an engine with one host object, builds the client on it
 * and takes it through configuration, initialisation and activation; its helpers then make a call
 * and step frames until the answer lands. Two runs on the same temporary folder stand for a
 * restart of the game. Sign-in has to come before reports and before the leaderboard, because
 * stored progress is read at that moment. Several tests damage the stored JSON, take away read
 * permission or fill the disk, then compare the file's bytes and the log lines.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/client_screens.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "platform/headless/headless_runner.h"
#include "services/clients/leaderboard_screen.h"
#include "services/clients/local_game_services.h"
#include "services/game_services_setup.h"
#include "services/gpgs_ids.h"
#include "services/leaderboard_manager.h"
#include "support/game_runner.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::DrawCommand;

// The data folder of one test. file() is where the client keeps its JSON, so a test can plant a
// file before the run or read what was stored after it.
struct Folder : test::TempFolder {
    Folder() : TempFolder("unbroken-gs") {}
    std::string file() const { return (path() / "game_services.json").string(); }
};

// One run of a bare engine with the local client on a surviving host object.
struct LocalRun {
    // Members are destroyed in reverse order, so the client goes away before the runner whose
    // engine holds the host object it was built on.
    engine::HeadlessRunner runner;
    engine::GameObject* host = nullptr;
    std::unique_ptr<LocalGameServices> client;

    // The data folder is set before Boot so that nothing runs against another one. The scene
    // callback has to fill in host during Boot, because the client is built from *host straight
    // afterwards.
    LocalRun(const Folder& folder, SignInAnswer answer = SignInAnswer::Accept) {
        runner.platform().UseDataFolder(folder.path().string());
        runner.Boot([this](engine::Engine& e) {
            e.RegisterScene("Host", [this](engine::Engine& en) { host = en.CreateObject("Host"); });
        });
        // Starts from the settings the game uses for its console and replaces just the sign-in
        // answer, so the ids and names under test are the game's own.
        LocalGameServicesSettings settings = GameServicesConsole();
        settings.signIn = answer;
        client = std::make_unique<LocalGameServices>(*host, settings);
        // Configuration, Initialize and Activate come in this order before a test may sign in; a
        // client that skips them refuses the sign-in, as NothingWorksBeforeActivation shows.
        client->Initialize(client->BuildConfiguration(true));
        client->Activate();
        runner.Frames(1);
    }
    // Runs one call and the frames until its answer; nullopt when none came.
    std::optional<bool> Answer(const std::function<void(GameServicesClient::Answer)>& call) {
        std::optional<bool> answer;
        call([&answer](bool ok) { answer = ok; });
        // Steps one frame at a time, ten at most, and stops on the frame that brings the answer.
        // The condition asks whether an answer is present, not whether it is true, so a false
        // answer ends the wait too.
        for (int i = 0; i < 10 && !answer; ++i) runner.Frames(1);
        return answer;
    }
    std::optional<bool> SignIn() {
        return Answer([&](auto a) { client->SignIn(a); });
    }
    std::optional<bool> Score(long long score) {
        return Answer([&](auto a) { client->ReportScore(score, board, a); });
    }
    std::optional<bool> Progress(const std::string& id, double progress) {
        return Answer([&](auto a) { client->ReportProgress(id, progress, a); });
    }
    // Score reports to this leaderboard, and the tests look up stored scores under the same id.
    std::string board = GPGSIds::leaderboard_leaderboard;
};

// Picks the commands the leaderboard screen drew, recognised by their source name, and keeps their
// draw order. The pointers lead into the frame's own command list, so they are good only as long
// as that list is left alone.
std::vector<const DrawCommand*> ScreenCommands(const engine::DrawList& frame) {
    std::vector<const DrawCommand*> out;
    for (const auto& c : frame.commands)
        if (c.source == LeaderboardScreen::kObjectName) out.push_back(&c);
    return out;
}

// Compares whole texts: a drawn "170" does not count as showing "17".
bool ShowsText(const engine::DrawList& frame, const std::string& text) {
    for (const auto* c : ScreenCommands(frame))
        if (c->kind == DrawCommand::Kind::Text && c->text == text) return true;
    return false;
}

// The comparison adds 1 for a match and 0 otherwise. Because whole texts are compared, "Unlocked"
// is not counted when "Locked" is asked for.
int CountText(const engine::DrawList& frame, const std::string& text) {
    int n = 0;
    for (const auto* c : ScreenCommands(frame))
        n += c->kind == DrawCommand::Kind::Text && c->text == text;
    return n;
}

// An unset or empty setting means accept, and the words are case-sensitive, so "Accept" is refused
// where "accept" is taken.
TEST(SignInSetting, Values) {
    struct Case {
        // A null pointer stands for a setting that is not there at all, which is how getenv
        // reports it.
        const char* value;
        std::optional<SignInAnswer> answer;
    };
    const std::vector<Case> cases = {
        {nullptr, SignInAnswer::Accept},
        {"", SignInAnswer::Accept},
        {"accept", SignInAnswer::Accept},
        {"decline", SignInAnswer::Decline},
        {"fail", SignInAnswer::Fail},
        {"Accept", std::nullopt},
        {"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const auto parsed = ParseSignInSetting(c.value);
        // The parser gives back either an answer or an error text. For a refused value the text
        // has to quote that value, so that a player can see what was mistyped; the null case never
        // gets to the else branch because it expects an answer.
        if (c.answer) {
            ASSERT_TRUE(std::holds_alternative<SignInAnswer>(parsed));
            EXPECT_EQ(std::get<SignInAnswer>(parsed), *c.answer);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_NE(std::get<std::string>(parsed).find(c.value), std::string::npos);
        }
    }
}

// Follows the delay frame by frame: nothing inside the call, nothing after the first frame, the
// answer after the second. IsSignedIn changes together with the answer and not with the request,
// so callers must not test it right after calling SignIn.
TEST(LocalGameServices, AnswersComeOnALaterFrame) {
    Folder folder;
    LocalRun run(folder);
    std::optional<bool> answer;
    run.client->SignIn([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer) << "never inside the call";
    EXPECT_FALSE(run.client->IsSignedIn());
    run.runner.Frames(1);
    EXPECT_FALSE(answer);
    run.runner.Frames(1);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(run.client->IsSignedIn());
}

// Declining and failing look alike from outside: sign-in answers false, both reports answer false,
// and no file is created. With Accept the same calls answer true and the file exists.
TEST(LocalGameServices, SignInAnswers) {
    struct Case {
        SignInAnswer setting;
        bool signedIn;
    };
    for (const auto& c : std::vector<Case>{{SignInAnswer::Accept, true},
                                           {SignInAnswer::Decline, false},
                                           {SignInAnswer::Fail, false}}) {
        SCOPED_TRACE(static_cast<int>(c.setting));
        Folder folder;
        LocalRun run(folder, c.setting);
        // An empty optional is not equal to false, so a sign-in that never answers fails this
        // check even in the Decline and Fail cases.
        EXPECT_EQ(run.SignIn(), c.signedIn);
        EXPECT_EQ(run.client->IsSignedIn(), c.signedIn);
        EXPECT_EQ(run.Score(5), c.signedIn) << "reports need a signed-in player";
        EXPECT_EQ(run.Progress(GPGSIds::achievement_king, 200.0), c.signedIn);
        EXPECT_EQ(fs::exists(folder.file()), c.signedIn);
    }
}

// A refusal must still be answered. A caller that waits for the callback would otherwise hang when
// the client was not activated.
TEST(LocalGameServices, NothingWorksBeforeActivation) {
    Folder folder;
    LocalRun run(folder);
    // A second client on the same host, without Initialize or Activate. The activated client
    // inside run must not make this one usable.
    auto fresh = std::make_unique<LocalGameServices>(*run.host, GameServicesConsole());
    std::optional<bool> answer;
    fresh->SignIn([&](bool ok) { answer = ok; });
    run.runner.Frames(5);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(fresh->IsSignedIn());
}

// Runs the client twice on one folder. The first run stores 12 and keeps it when 7 is reported;
// the second reads 12 back and lets 30 replace it.
TEST(LocalGameServices, BestScoresAndProgressSurviveARestart) {
    Folder folder;
    {
        // The inner block ends this run completely before the next one opens the same folder, so
        // what the second run sees can come only from the file.
        LocalRun run(folder);
        ASSERT_EQ(run.SignIn(), true);
        EXPECT_EQ(run.Score(12), true);
        EXPECT_EQ(run.Score(7), true) << "a lower score is accepted but not kept";
        EXPECT_EQ(run.Progress(GPGSIds::achievement_begginer, 200.0), true);
        EXPECT_EQ(run.Progress(GPGSIds::achievement_master, 40.0), true);
        EXPECT_EQ(run.client->progress().bestScores.at(run.board), 12);
    }
    LocalRun again(folder);
    // Progress stays empty until sign-in, even though the file is already there; code that shows
    // scores has to wait for the answer.
    EXPECT_TRUE(again.client->progress().bestScores.empty()) << "read when the player signs in";
    ASSERT_EQ(again.SignIn(), true);
    const ProfileProgress& p = again.client->progress();
    EXPECT_EQ(p.bestScores.at(again.board), 12);
    EXPECT_EQ(p.achievements.at(GPGSIds::achievement_begginer), 200.0);
    EXPECT_EQ(p.achievements.at(GPGSIds::achievement_master), 40.0);
    EXPECT_EQ(again.Score(30), true);
    EXPECT_EQ(again.client->progress().bestScores.at(again.board), 30);
}

// The texts are a document cut off in the middle, an array at the top level, a score that is a
// word, and a profiles member that is a number. For all four, sign-in still succeeds, the old
// bytes are found under a second name, and the next report writes a readable file.
TEST(LocalGameServices, CorruptFileIsKeptAsideAndTheProfileStartsEmpty) {
    const std::vector<std::string> texts = {
        "{\"profiles\":{\"Player\":{\"scores\":{\"x\":", "[1,2]",
        "{\"profiles\":{\"Player\":{\"scores\":{\"x\":\"ten\"}}}}", "{\"profiles\":3}"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        Folder folder;
        ASSERT_EQ(engine::WriteFileAtomic(folder.file(), text), "");
        LocalRun run(folder);
        EXPECT_EQ(run.SignIn(), true);
        EXPECT_TRUE(run.client->progress().bestScores.empty());
        // The copy must match byte for byte, so that a damaged file can still be repaired by hand.
        // The number at the end belongs to the first such copy in a fresh folder.
        EXPECT_EQ(engine::ReadFile(folder.file() + ".unreadable-1"), text);
        bool logged = false;
        // Both phrases must stand in the same log line; finding them in two separate lines would
        // not count.
        for (const auto& line : run.runner.engine().log().lines())
            logged |= line.find("game services file") != std::string::npos &&
                      line.find("kept as") != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_EQ(run.Score(9), true);
        // Parses the file itself and not the client's memory, which proves that the report of 9
        // reached the disk in a form the parser accepts.
        const auto stored = ParseProfiles(engine::ReadFile(folder.file()).value_or(""));
        ASSERT_TRUE(std::holds_alternative<ProfileBook>(stored));
        EXPECT_EQ(std::get<ProfileBook>(stored).at("Player").bestScores.at(run.board), 9);
    }
}

// Two profiles with different members must not mix. The doubles 200.0 and 12.5 have exact binary
// forms, so they can be compared with plain equality after the trip through text.
TEST(ProfileStore, SerializedTextParsesBack) {
    ProfileBook book;
    book["Player"].bestScores["board"] = 276;
    book["Player"].achievements["king"] = 200.0;
    book["Other"].achievements["master"] = 12.5;
    const auto parsed = ParseProfiles(SerializeProfiles(book));
    ASSERT_TRUE(std::holds_alternative<ProfileBook>(parsed));
    const auto& back = std::get<ProfileBook>(parsed);
    EXPECT_EQ(back.at("Player").bestScores.at("board"), 276);
    EXPECT_EQ(back.at("Player").achievements.at("king"), 200.0);
    EXPECT_EQ(back.at("Other").achievements.at("master"), 12.5);
    EXPECT_EQ(back.size(), 2u);
}

// The game's own client, from the splash: signs in and draws its screen over the board.
TEST(LocalGameServices, LeaderboardScreenOverTheGame) {
    test::GameRunner runner;
    runner.BootGame();
    LeaderboardManager& board = *LeaderboardManager::Inst;
    // Waits for the splash to sign in, for 60 * 10 = 600 frames at most, so a sign-in that never
    // comes fails the next check and does not hang the test.
    for (int i = 0; i < 60 * 10 && !board.googleAuthenitcated(); ++i) runner.Frames(1);
    ASSERT_TRUE(board.googleAuthenitcated()) << "the splash signed the player in";
    EXPECT_TRUE(runner.engine().log().Contains("Social User Authenticate Success !!!"));

    // One score and two achievements are reported. Two unlocked out of five is what gives the
    // counts of 2 and 3 further down.
    board.ReportScore(17);
    board.UnLockAchivement(GPGSIds::achievement_begginer);
    board.UnLockAchivement(GPGSIds::achievement_intermediate);
    // Answers come some frames after the call, so the success line is in the log only once a few
    // frames have passed.
    runner.Frames(3);
    EXPECT_TRUE(runner.engine().log().Contains("Reported score success"));

    board.AuthenticateANDShowLeaderboard();
    runner.Frames(3);
    const engine::DrawList& frame = runner.platform().lastFrame();
    const auto screen = ScreenCommands(frame);
    ASSERT_FALSE(screen.empty()) << "the screen is drawn";
    // It is the last thing drawn: in front of the board.
    EXPECT_EQ(&frame.commands.back(), screen.back());
    // The rounded panel is the screen's first command; the rows come later in the list and so lie
    // on top of it.
    EXPECT_EQ(screen.front()->kind, DrawCommand::Kind::RoundRect);
    EXPECT_TRUE(ShowsText(frame, "17"));
    EXPECT_TRUE(ShowsText(frame, "Beginner"));
    // King was not unlocked above, so this shows that locked achievements are listed by name as
    // well.
    EXPECT_TRUE(ShowsText(frame, "King"));
    EXPECT_EQ(CountText(frame, "Unlocked"), 2);
    EXPECT_EQ(CountText(frame, "Locked"), 3);
    EXPECT_TRUE(runner.engine().PointerOverBlockingUi()) << "touches do not reach the board";

    runner.engine().LoadScene("Play");
    runner.Frames(2);
    EXPECT_FALSE(ScreenCommands(runner.platform().lastFrame()).empty())
        << "a scene load does not close the client's screen";
    runner.BackKey();
    // The key press is seen on the next frame, and that frame is also the first one drawn without
    // the screen.
    runner.Frames(1);
    EXPECT_TRUE(ScreenCommands(runner.platform().lastFrame()).empty()) << "the back key closes it";
}

// Also covers the empty state and a repeated request. With nothing reported, the screen says there
// is no score yet and lists all five achievements as locked.
TEST(LocalGameServices, ATapClosesTheScreen) {
    Folder folder;
    LocalRun run(folder);
    ASSERT_EQ(run.SignIn(), true);
    // The engine asks this object whether a client screen covers a point. The same point, 10, 10,
    // is asked about while the screen is open and again after the tap.
    engine::ClientScreens& blocker = run.runner.engine().clientScreens();
    run.client->ShowLeaderboard(run.board);
    run.runner.Frames(3);
    const engine::DrawList& frame = run.runner.platform().lastFrame();
    ASSERT_FALSE(ScreenCommands(frame).empty());
    EXPECT_TRUE(ShowsText(frame, "No score yet"));
    EXPECT_EQ(CountText(frame, "Locked"), 5);
    EXPECT_TRUE(blocker.BlocksPointer(run.runner.engine(), 10, 10));
    run.client->ShowLeaderboard(run.board);
    run.runner.Frames(3);
    int screens = 0;
    // Counts the host's children by name, because two screens lying exactly on top of each other
    // would look the same in the drawing.
    for (const auto& child : run.host->children())
        screens += child->name() == LeaderboardScreen::kObjectName;
    EXPECT_EQ(screens, 1) << "a second request does not stack a second screen";

    run.runner.Tap({100, 100});
    run.runner.Frames(1);
    EXPECT_TRUE(ScreenCommands(run.runner.platform().lastFrame()).empty());
    EXPECT_FALSE(blocker.BlocksPointer(run.runner.engine(), 10, 10));
}

// Looks for the object as well as its drawing: a screen that was created but stayed invisible
// would pass the first check and fail the second.
TEST(LocalGameServices, SignedOutShowsNoScreen) {
    Folder folder;
    LocalRun run(folder, SignInAnswer::Decline);
    ASSERT_EQ(run.SignIn(), false);
    run.client->ShowLeaderboard(run.board);
    run.runner.Frames(4);
    EXPECT_TRUE(ScreenCommands(run.runner.platform().lastFrame()).empty());
    EXPECT_EQ(run.host->Find(LeaderboardScreen::kObjectName), nullptr);
}

}  // namespace

namespace {

// When the file exists but cannot be opened, the client must not treat it as empty and write a new
// one, or a passing permission problem would wipe the player's record. Sign-in still works,
// reports answer false, and the bytes on disk stay as they were.
TEST(LocalGameServices, AFileThatCannotBeReadIsNeverSavedOver) {
    Folder folder;
    const std::string stored =
        "{\"profiles\":{\"Player\":{\"achievements\":{\"a\":100.0,\"b\":100.0},\"scores\":{\"" +
        std::string(GPGSIds::leaderboard_leaderboard) + "\":250}}}}";
    ASSERT_EQ(engine::WriteFileAtomic(folder.file(), stored), "");
    ASSERT_EQ(::chmod(folder.file().c_str(), 0), 0);
    // File modes do not stop root, so the body has to run as an ordinary user for the missing read
    // permission to have an effect.
    const int code = test::RunAsOrdinaryUser(folder.path(), [&] {
        LocalRun run(folder);
        // The body hands its result back as one number. Failed checks add different amounts,
        // except that the two reports both add 4: a result of 18 is 2 + 16, meaning that scores
        // were read and that the log line was missing.
        int faults = 0;
        faults += run.SignIn() == true ? 0 : 1;
        faults += run.client->progress().bestScores.empty() ? 0 : 2;
        faults += run.Score(3) == false ? 0 : 4;  // kept for this run only
        faults += run.Progress(GPGSIds::achievement_begginer, 100.0) == false ? 0 : 4;
        // Two reports fail in this run, yet the player is told just once.
        faults += run.runner.platform().toasts().size() == 1 ? 0 : 8;
        bool logged = false;
        for (const auto& line : run.runner.engine().log().lines())
            logged |= line.find("cannot be read") != std::string::npos &&
                      line.find("Permission denied") != std::string::npos;
        faults += logged ? 0 : 16;
        return faults;
    });
    EXPECT_EQ(code, 0);
    // The stored 250 and both achievements must still be there; a file holding the reported 3
    // would mean the record was overwritten.
    EXPECT_EQ(engine::ReadFile(folder.file()), stored);
}

// Separates two kinds of bad score. A whole number outside the allowed range is pulled to the
// nearest limit, while a text or a fraction is dropped so that no score is read. Either way the
// achievement beside it survives.
TEST(LocalGameServices, OneBadMemberIsDroppedAloneAndTheFileKept) {
    const std::string board = GPGSIds::leaderboard_leaderboard;
    struct Case {
        std::string scores;
        // -1 can serve as the marker because a negative stored score is read as 0, so no real
        // result is below zero.
        long long best;  // -1: no score read
        const char* note;
    };
    // The first number is 2^64 - 1, which does not fit a signed 64-bit integer, so it also checks
    // that the parser limits the value and does not let it wrap round to -1.
    const Case cases[] = {
        {"\"" + board + "\":18446744073709551615", kMaxStoredScore, "is out of range"},
        {"\"" + board + "\":-7", 0, "-7 is out of range; read as 0"},
        {"\"" + board + "\":\"250\"", -1, "is not an integer"},
        {"\"" + board + "\":250.5", -1, "is not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scores);
        Folder folder;
        const std::string text = "{\"profiles\":{\"Player\":{\"achievements\":{\"" +
                                 std::string(GPGSIds::achievement_begginer) +
                                 "\":100.0},\"scores\":{" + c.scores + "}}}}";
        ASSERT_EQ(engine::WriteFileAtomic(folder.file(), text), "");
        LocalRun run(folder);
        ASSERT_EQ(run.SignIn(), true);
        const ProfileProgress& p = run.client->progress();
        EXPECT_EQ(p.achievements.at(GPGSIds::achievement_begginer), 100.0) << "the rest is read";
        if (c.best < 0)
            EXPECT_EQ(p.bestScores.count(board), 0u);
        else
            EXPECT_EQ(p.bestScores.at(board), c.best);
        // The file is set aside even though most of it was read, because the next save would
        // otherwise lose the value that was changed or dropped.
        EXPECT_EQ(engine::ReadFile(folder.file() + ".unreadable-1"), text);
        bool logged = false;
        // The note must appear in the log, so a changed or dropped score is never silent.
        for (const auto& line : run.runner.engine().log().lines())
            logged |= line.find(c.note) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

// Writes, reads and writes again 100000 profiles. The second text must equal the first, so the
// order of profiles and the number format have to be stable.
TEST(ProfileStore, ManyProfilesRoundTrip) {
    // An insertion-ordered object once cost the square of the profile count at sign-in.
    ProfileBook book;
    // The names p0 to p99999 are all different, so the size check would notice profiles that were
    // merged or lost.
    for (int i = 0; i < 100000; ++i) book["p" + std::to_string(i)].bestScores["b"] = i;
    const std::string text = SerializeProfiles(book);
    const auto back = ParseProfiles(text);
    ASSERT_TRUE(std::holds_alternative<ProfileBook>(back));
    EXPECT_EQ(std::get<ProfileBook>(back).size(), book.size());
    EXPECT_EQ(SerializeProfiles(std::get<ProfileBook>(back)), text);
}

}  // namespace

namespace {

// A failed store keeps the old file and is said once, whatever the debug log setting; the first
// report after the fault stores everything.
TEST(LocalGameServices, AFullDiskKeepsTheOldFileAndTheNextReportStoresAll) {
    Folder folder;
    // A 256 KB file system in memory fills up at once and leaves the real disk alone. Mounting
    // needs rights that many machines do not give a test, so the test skips itself there.
    if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // Declared after folder and before run, so on the way out the run ends first, then the mount
    // goes, and the folder is removed last. MNT_DETACH lets the unmount succeed even if something
    // still has a file open there.
    struct Unmount {
        const Folder& f;
        ~Unmount() { ::umount2(f.path().c_str(), MNT_DETACH); }
    } unmount{folder};
    LocalRun run(folder);
    ASSERT_EQ(run.SignIn(), true);
    ASSERT_EQ(run.Score(5), true);
    // A snapshot of the file holding score 5, to compare with after the failed saves.
    const auto before = engine::ReadFile(folder.file());
    ASSERT_TRUE(before);

    const fs::path filler = folder.path() / "filler";
    {
        std::FILE* f = std::fopen(filler.c_str(), "we");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'f');
        // fwrite alone may just fill the buffer and report success, so each block is flushed to
        // make the full disk show. With 4096 bytes a block, at most 64 blocks fit into 256 KB and
        // the loop ends soon.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    // The score and the achievement are both refused because they could not be stored, but they
    // stay in memory for the next save.
    EXPECT_EQ(run.Score(9), false);
    EXPECT_EQ(run.Progress(GPGSIds::achievement_begginer, 100.0), false);
    // A save that fails halfway must not touch the old file; a truncated one here would cost the
    // player the score of 5.
    EXPECT_EQ(engine::ReadFile(folder.file()), before);
    // Counts log lines that contain the text, so a message repeated for the second failure would
    // give 2.
    const auto count = [&](const std::string& part) {
        int n = 0;
        for (const auto& line : run.runner.engine().log().lines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("No space left on device"), 1);
    EXPECT_EQ(run.client->progress().bestScores.at(run.board), 9) << "kept in memory";

    fs::remove(filler);
    // 7 is lower than the 9 held in memory, so this report brings nothing new itself. It still has
    // to write the file, because the two earlier changes are waiting.
    EXPECT_EQ(run.Score(7), true);
    EXPECT_EQ(count("again"), 1);
    // The file now holds 9 and the achievement, both of which came from reports that were answered
    // with false.
    const auto stored = ParseProfiles(engine::ReadFile(folder.file()).value_or(""));
    ASSERT_TRUE(std::holds_alternative<ProfileBook>(stored));
    const ProfileProgress& kept = std::get<ProfileBook>(stored).at("Player");
    EXPECT_EQ(kept.bestScores.at(run.board), 9);
    EXPECT_GE(kept.achievements.at(GPGSIds::achievement_begginer), 100.0);
}

}  // namespace
