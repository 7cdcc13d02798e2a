/*
 * Boots whole game sessions on preference files that are damaged or cannot be opened, and checks
 * that the player loses no more than the bad value. Each test writes the file before Boot, runs
 * frames until the state in GS::Inst is loaded, then looks at that state, the log and the files
 * left in the folder. The last test needs file modes to bind, so it plays in a child process and
 * reports back through an exit code.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "game_session.h"
#include "state/gs.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace {

using test::GameSession;

// A player 41 levels in: level k solved with (k % 3) + 1 stars for k up to 40, 41 unlocked.
std::string Document41() {
    std::string text = "{\"_levelList\":[";
    // Level 40 gets 40 % 3 + 1 = 2 stars, level 41 is unlocked with none, and 42 to 92 are locked
    // with none.
    for (int i = 1; i <= 92; ++i) {
        if (i > 1) text += ",";
        text += "{\"lvlNumber\":" + std::to_string(i) +
                ",\"starNumber\":" + std::to_string(i <= 40 ? i % 3 + 1 : 0) +
                ",\"isUnlock\":" + (i <= 41 ? "true" : "false") + "}";
    }
    return text + "]}";
}

// Adds each flag as 0 or 1. It reads GS::Inst, so the game must have booted first.
int Unlocked() {
    int n = 0;
    for (const auto& level : GS::Inst->_detail._levelList) n += level.isUnlock;
    return n;
}

bool LogHas(engine::HeadlessRunner& runner, const std::string& part) {
    for (const auto& line : runner.platform().logLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(StoredValues, OneBadValueFallsBackAloneAndProgressIsKept) {
    const std::string data = Document41();
    // The stored text with one member replaced.
    const auto file = [&](const std::string& star, const std::string& first = "1") {
        // The document is stored as text inside the file, so dump() adds the quotes and escapes
        // its inner ones.
        return "{\"BG\":1,\"Star\":" + star + ",\"data\":" + nlohmann::json(data).dump() +
               ",\"first\":" + first + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        int stars;
        const char* logged;
    };
    // A balance of the wrong type, or one too large for a signed 64-bit integer, reads as the
    // default 10. One that is merely out of range goes to the nearest bound: -5 to 0, 2000000000
    // to kMaxStarBalance. A bad "first" leaves the balance of 37 alone.
    const std::vector<Case> cases = {
        {"balance as an object", file("{\"n\":37}"), 10, "\"Star\" is neither"},
        {"balance with a fraction", file("37.5"), 10, "\"Star\" is neither"},
        {"balance as text", file("\"37\""), 10, "\"Star\" is not an integer; read as 10"},
        {"balance past 64 bits", file("18446744073709551615"), 10, "\"Star\" out of range"},
        {"negative balance", file("-5"), 0, "\"Star\" -5 is out of range; read as 0"},
        {"huge balance", file("2000000000"), GS::kMaxStarBalance, "\"Star\" 2000000000 is out"},
        {"marker as text", file("37", "\"1\""), 37, "\"first\" is not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        // An empty string means the write succeeded.
        ASSERT_EQ(engine::WriteFileAtomic(s.prefsPath(), c.text), "");
        auto& runner = s.Boot();
        runner.Frames(1);
        EXPECT_EQ(GS::Inst->starCount, c.stars);
        EXPECT_FALSE(GS::Inst->isMusic) << "the other values are read";
        EXPECT_EQ(Unlocked(), 41);
        EXPECT_EQ(GS::Inst->_detail._levelList[39].starNumber, 40 % 3 + 1);
        EXPECT_TRUE(LogHas(runner, c.logged));
        // The damaged text is kept byte for byte under another name, since the next save replaces
        // it in prefs.json.
        EXPECT_EQ(engine::ReadFile((s.folder() / "prefs.unreadable-1.json").string()), c.text);
        runner.Pause();
        // After the pause the file holds the value that was read in place of the bad one, and the
        // progress text is unchanged.
        EXPECT_EQ(s.StoredInt("Star"), c.stars);
        EXPECT_EQ(s.StoredString("data"), data);
    }
}

TEST(StoredValues, ABonusDateOfTheWrongTypeIsNamedAndReadAsNoDate) {
    GameSession s;
    const std::string stored = "{\"LaunchDate\":20260101,\"Star\":12}";
    ASSERT_EQ(engine::WriteFileAtomic(s.prefsPath(), stored), "");
    auto& runner = s.Boot();
    // Gives up after 600 frames, so a splash that never ends fails the checks below instead of
    // hanging.
    for (int i = 0; i < 600 && runner.engine().sceneName() != "Dashboard"; ++i) runner.Frames(1);
    runner.Advance(4);
    EXPECT_TRUE(LogHas(runner, "\"LaunchDate\" is not a text; read as empty text"));
    EXPECT_EQ(engine::ReadFile((s.folder() / "prefs.unreadable-1.json").string()), stored);
    EXPECT_EQ(GS::Inst->starCount, 12) << "a first check: no bonus";
    EXPECT_TRUE(s.StoredString("LaunchDate").has_value()) << "today is stored in its place";
}

TEST(StoredValues, AnUnreadablePreferenceFileKeepsItsProgress) {
    GameSession s;
    const std::string stored =
        "{\"Star\":37,\"data\":" + nlohmann::json(Document41()).dump() + ",\"first\":1}";
    ASSERT_EQ(engine::WriteFileAtomic(s.prefsPath(), stored), "");
    ASSERT_EQ(::chmod(s.prefsPath().c_str(), 0), 0);
    // Root may read a file of mode 0, so the session has to run as another user.
    const int code = test::RunAsOrdinaryUser(s.folder(), [&] {
        auto& runner = s.Boot();
        runner.Frames(1);
        // Expectations that fail in the child would not reach this process, so each check owns one
        // bit of the exit code: 5 means the balance (1) and the toast count (4) were wrong.
        int faults = 0;
        faults += GS::Inst->starCount == 10 ? 0 : 1;  // plays on defaults
        faults += Unlocked() == 1 ? 0 : 2;
        // Makes progress worth saving, so that the pause and the quit below would overwrite the
        // file if saving were not held back.
        GS::Inst->_detail._levelList[0].starNumber = 3;
        GS::Inst->UnlockNextLevel(1);
        runner.Pause();
        runner.Resume();
        runner.Quit();
        // One toast in all, however often the game is paused or quit.
        faults += runner.platform().toasts().size() == 1 ? 0 : 4;
        faults += LogHas(runner, "preferences cannot be read") ? 0 : 8;
        s.Kill();
        return faults;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(engine::ReadFile(s.prefsPath()), stored) << "never saved over";
}

}  // namespace
