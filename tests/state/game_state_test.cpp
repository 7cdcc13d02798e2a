/*
 * Drives the global game state through whole runs of the game and checks it from two sides, the
 * live fields of GS::Inst and the preference file on disk. A GameSession owns a temporary folder
 * that outlasts its runs, so a test can seed the file, boot, change fields, send a pause, resume
 * or quit, and boot again. Boot alone creates GS::Inst and loads the balance and switches, while
 * the level list is ready only after the first frame, so tests run a frame before touching it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/assets.h"
#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/png.h"
#include "game_session.h"
#include "state/gs.h"

namespace {

using test::GameSession;

// The progress document of a first run, spelled out record by record.
std::string FirstRunDocument(int count) {
    // Built by hand and not through engine::ToJson, so a change in the serializer's key order or
    // spacing breaks the comparisons. A count of 2 gives record 1 unlocked and record 2 locked,
    // both with 0 stars.
    std::string text = "{\"_levelList\":[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ",";
        text += "{\"lvlNumber\":" + std::to_string(i) +
                ",\"starNumber\":0,\"isUnlock\":" + (i == 1 ? "true" : "false") + "}";
    }
    return text + "]}";
}

// Unlocks every record, unlike a freshly built list where only the first is open, so a stored
// record can be told from a built one by its lock as well as by its stars.
std::string StoredList(int count, int stars) {
    LevelDetail d;
    for (int i = 1; i <= count; ++i) d._levelList.push_back(Level{i, stars, true});
    return engine::ToJson(d);
}

// Matches by the click's clip name, so other clips in the platform's list don't count. The list
// covers the run so far, which is why callers compare against a count taken earlier.
int SfxPlays(engine::HeadlessRunner& runner) {
    const std::string click = art::BuildAssets()->click->name;
    int plays = 0;
    for (const auto& name : runner.platform().PlayedClips()) plays += name == click;
    return plays;
}

TEST(GameState, FreshInstall) {
    GameSession s;
    auto& runner = s.Boot();
    // Created but not started: the balance is already on disk, the progress not yet.
    ASSERT_TRUE(GS::Inst);
    EXPECT_EQ(s.StoredInt("Star"), 10);
    // Tests that the key is absent: StoredInt gives nullopt for a missing key, while a stored 0
    // would still be an engaged optional and count as true.
    EXPECT_FALSE(s.StoredInt("first"));
    EXPECT_EQ(GS::Inst->starCount, 10);
    EXPECT_TRUE(GS::Inst->isMusic);
    EXPECT_TRUE(GS::Inst->isSound);
    EXPECT_FALSE(GS::Inst->isHint);
    EXPECT_FALSE(GS::Inst->isKey);

    runner.Frames(1);
    // The literal 92 used throughout these tests rests on this size. Adding or removing built
    // levels means updating them together.
    ASSERT_EQ(BasicStuff::_level().size(), 92u);
    EXPECT_EQ(s.StoredInt("first"), 1);
    EXPECT_EQ(s.StoredString("data"), FirstRunDocument(92));
    EXPECT_EQ(GS::Inst->_detail._levelList.size(), 92u);
    EXPECT_EQ(GS::Inst->PlayableLevelCount(), 92);
}

TEST(GameState, SurvivesSceneLoads) {
    GameSession s;
    auto& runner = s.Boot();
    // The raw address is kept to show that the very same object lives on. A new instance with
    // equal values would fail the comparison below.
    GS* gs = GS::Inst.get();
    runner.Frames(1);
    for (const char* scene : {"Dashboard", "Play", "Dashboard"}) {
        SCOPED_TRACE(scene);
        runner.engine().LoadScene(scene);
        runner.Frames(2);
        ASSERT_EQ(runner.engine().sceneName(), scene);
        EXPECT_EQ(GS::Inst.get(), gs);
        EXPECT_TRUE(GS::Inst->BG && GS::Inst->SFX) << "its sources live on with it";
    }
}

// The stored list is laid over the built one by position. With 80 stored records, indexes 0 to 79
// carry 2 stars and are unlocked, and 80 to 91 stay as built, with 0 stars and locked.
TEST(GameState, StoredProgressMerge) {
    struct Case {
        const char* name;
        std::string stored;
        size_t size;
        int fromStore;  // leading records with the stored 2 stars
    };
    const std::vector<Case> cases = {
        {"fewer records: the rest stay built", StoredList(80, 2), 92, 80},
        {"equal records replace the list", StoredList(92, 2), 92, 92},
        {"more records are kept whole", StoredList(95, 2), 95, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        s.Seed({{"first", 1}, {"data", c.stored}});
        auto& runner = s.Boot();
        runner.Frames(1);
        const auto& list = GS::Inst->_detail._levelList;
        ASSERT_EQ(list.size(), c.size);
        for (size_t k = 0; k < list.size(); ++k) {
            SCOPED_TRACE(k);
            const bool stored = static_cast<int>(k) < c.fromStore;
            EXPECT_EQ(list[k].lvlNumber, static_cast<int>(k) + 1);
            EXPECT_EQ(list[k].starNumber, stored ? 2 : 0);
            // Index 0 is unlocked whether it was stored or built, hence the extra condition.
            EXPECT_EQ(list[k].isUnlock, stored || k == 0);
        }
        // The playable count is the smaller of 92 and the list size, so 95 stored records still
        // give 92.
        EXPECT_EQ(GS::Inst->PlayableLevelCount(), 92 > c.size ? static_cast<int>(c.size) : 92);
        // With 95 records the list does have an entry at index 92, yet it must not be playable, so
        // the list size alone can't serve as the bound.
        EXPECT_FALSE(GS::Inst->IsPlayableLevel(92));
        EXPECT_EQ(s.StoredString("data"), c.stored) << "a start that reads does not rewrite";
    }
}

// Stored indexes 0 to 79 are all unlocked, so index 80, level 81, is the first built record and
// starts locked. Unlocking it must work across that seam, and the save must then hold all 92
// records, not just the 80 that were read.
TEST(GameState, SolvingTheLastStoredOfFewerRecordsUnlocksTheNext) {
    GameSession s;
    s.Seed({{"first", 1}, {"data", StoredList(80, 3)}});
    auto& runner = s.Boot();
    runner.Frames(1);
    ASSERT_FALSE(GS::Inst->_detail._levelList[80].isUnlock);
    GS::Inst->UnlockNextLevel(80);
    EXPECT_TRUE(GS::Inst->_detail._levelList[80].isUnlock);
    const auto read = engine::FromJson<LevelDetail>(s.StoredString("data").value_or(""));
    // Stops the test before the indexing below when the document is missing, unparsable or still
    // short.
    ASSERT_TRUE(read && read.value->_levelList.size() == 92);
    EXPECT_TRUE(read.value->_levelList[80].isUnlock);
    EXPECT_FALSE(read.value->_levelList[81].isUnlock);
}

// On disk 0 means on and any other value means off. A missing key leaves music and sound on but
// hint and key off. A pause writes the values back normalised to 0 or 1, so a stored BG of 5 or
// SFX of -1 comes back as 1.
TEST(GameState, InvertedSwitches) {
    struct Case {
        const char* name;
        GameSession::Values stored;
        bool music, sound, hint, key;
        int bg, sfx, hintStored, keyStored;  // after a pause
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, true, true, false, false, 0, 0, 1, 1},
        {"any value but 0 is off",
         {{"BG", 5}, {"SFX", -1}},
         false,
         false,
         false,
         false,
         1,
         1,
         1,
         1},
        {"0 is on, also for the modes",
         {{"BG", 0}, {"SFX", 0}, {"HINT", 0}, {"KEY", 0}},
         true,
         true,
         true,
         true,
         0,
         0,
         0,
         0},
        {"modes off when stored other than 0",
         {{"HINT", 7}, {"KEY", 1}},
         true,
         true,
         false,
         false,
         0,
         0,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        GameSession::Values seed = c.stored;
        // Added to a copy, since the cases are const. A balance of 4 differs from the 10 of a
        // fresh install, so it proves the file was read even in the case with no switches stored.
        seed["Star"] = 4;
        s.Seed(seed);
        auto& runner = s.Boot();
        EXPECT_EQ(GS::Inst->isMusic, c.music);
        EXPECT_EQ(GS::Inst->isSound, c.sound);
        EXPECT_EQ(GS::Inst->isHint, c.hint);
        EXPECT_EQ(GS::Inst->isKey, c.key);
        EXPECT_EQ(GS::Inst->starCount, 4);
        // The switches are read during Boot, but the mute state of the music source is checked
        // only after a frame.
        runner.Frames(1);
        EXPECT_EQ(GS::Inst->BG->mute(), !c.music);
        runner.Pause();
        EXPECT_EQ(s.StoredInt("BG"), c.bg);
        EXPECT_EQ(s.StoredInt("SFX"), c.sfx);
        EXPECT_EQ(s.StoredInt("HINT"), c.hintStored);
        EXPECT_EQ(s.StoredInt("KEY"), c.keyStored);
        EXPECT_EQ(s.StoredInt("Star"), 4);
    }
}

// The vibration switch is kept like sound and music: inverted, on when nothing is stored, and
// felt only while on.
TEST(GameState, TheVibrationSwitchIsStoredInverted) {
    struct Case {
        const char* name;
        GameSession::Values stored;
        bool on;
        int storedAfter;
        size_t felt;
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, true, 0, 1},
        {"0 is on", {{"VIBRATION", 0}}, true, 0, 1},
        {"any value but 0 is off", {{"VIBRATION", 3}}, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        s.Seed(c.stored);
        auto& runner = s.Boot();
        EXPECT_EQ(GS::Inst->isVibration, c.on);
        // No frame has run yet, so the switch must already take effect straight after Boot.
        GS::Inst->Vibrate(25);
        EXPECT_EQ(runner.platform().vibrations().size(), c.felt);
        runner.Pause();
        // Stored back as 0 or 1, so the 3 of the last case becomes 1.
        EXPECT_EQ(s.StoredInt("VIBRATION"), c.storedAfter);
    }
}

TEST(GameState, MusicSwitchMutesOnTheNextFrame) {
    GameSession s;
    auto& runner = s.Boot();
    runner.Frames(1);
    ASSERT_TRUE(GS::Inst->BG->isPlaying()) << "the music plays by itself";
    EXPECT_FALSE(GS::Inst->BG->mute());
    // Only the field is set. The source follows at the next frame, without a call from whoever
    // flips the switch.
    GS::Inst->isMusic = false;
    runner.Frames(1);
    EXPECT_TRUE(GS::Inst->BG->mute());
    GS::Inst->isMusic = true;
    runner.Frames(1);
    EXPECT_FALSE(GS::Inst->BG->mute());
}

TEST(GameState, BalanceAndModesReachTheStoreOnPauseResumeAndQuit) {
    struct Case {
        const char* name;
        // A pointer to member lets the same body run once for each notification.
        void (engine::HeadlessRunner::*notify)();
    };
    const std::vector<Case> cases = {{"pause", &engine::HeadlessRunner::Pause},
                                     {"resume", &engine::HeadlessRunner::Resume},
                                     {"quit", &engine::HeadlessRunner::Quit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        auto& runner = s.Boot();
        runner.Frames(1);
        GS::Inst->starCount = 6;
        GS::Inst->isHint = true;
        GS::Inst->isSound = false;
        // Lets a frame pass with the changed values, so the next check shows that running frames
        // doesn't save them.
        runner.Frames(1);
        EXPECT_EQ(s.StoredInt("Star"), 10) << "not stored before the notification";
        (runner.*c.notify)();
        EXPECT_EQ(s.StoredInt("Star"), 6);
        // Inverted on disk: isHint true is stored as 0, and isSound false as 1 in the next line.
        EXPECT_EQ(s.StoredInt("HINT"), 0);
        EXPECT_EQ(s.StoredInt("SFX"), 1);
    }
}

TEST(GameState, HintAndKeySurviveARestart) {
    // Just one of the two modes is on in each pass, so swapped or shared keys would show. The
    // balances 7 and 9 both differ from the starting 10.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "hint");
        GameSession s;
        auto& runner = s.Boot();
        runner.Frames(1);
        (key ? GS::Inst->isKey : GS::Inst->isHint) = true;
        GS::Inst->starCount = key ? 7 : 9;
        // Quit has to come before Kill, because Kill destroys the runner without a notification
        // and the changes would not reach the file.
        runner.Quit();
        s.Kill();
        EXPECT_FALSE(GS::Inst) << "the old state is gone with its run";

        s.Boot().Frames(1);
        EXPECT_EQ(GS::Inst->isKey, key);
        EXPECT_EQ(GS::Inst->isHint, !key);
        EXPECT_EQ(GS::Inst->starCount, key ? 7 : 9);
    }
}

// A bad document is copied to a numbered file beside the store, then replaced by a first-run list.
// Valid JSON without the level list counts as unreadable too. When the entry is missing or not a
// string there is nothing to copy, but the list is still rebuilt and the log line still written.
TEST(GameState, UnreadableStoredDocumentIsKeptAside) {
    struct Case {
        const char* name;
        GameSession::Values stored;
        std::string older;  // a copy an earlier start kept, or empty
        std::string kept;   // empty: nothing to keep
    };
    const std::vector<Case> cases = {
        {"not JSON",
         {{"first", 1}, {"data", "{\"_levelList\":[{\"lvl"}},
         "",
         "{\"_levelList\":[{\"lvl"},
        {"no list", {{"first", 1}, {"data", "{\"levels\":[]}"}}, "", "{\"levels\":[]}"},
        {"a second bad start keeps a second copy",
         {{"first", 1}, {"data", "oops"}},
         "older",
         "oops"},
        {"missing", {{"first", 1}}, "", ""},
        {"stored as a number", {{"first", 1}, {"data", 3}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        s.Seed(c.stored);
        const auto copy = [&](int n) {
            return (s.folder() / ("progress.unreadable-" + std::to_string(n) + ".json")).string();
        };
        // Takes number 1 in advance, so the new copy has to go to number 2.
        if (!c.older.empty()) {
            ASSERT_EQ(engine::WriteFileAtomic(copy(1), c.older), "");
        }
        auto& runner = s.Boot();
        runner.Frames(1);
        ASSERT_EQ(GS::Inst->_detail._levelList.size(), 92u);
        EXPECT_EQ(s.StoredString("data"), FirstRunDocument(92));
        EXPECT_EQ(s.StoredInt("first"), 1);
        // Copies live beside the store, never inside it where every save would rewrite them.
        for (const auto& [key, value] : s.Stored())
            EXPECT_EQ(key.find("unreadable"), std::string::npos) << key;
        const std::string path = copy(c.older.empty() ? 1 : 2);
        if (c.kept.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path));
        } else {
            EXPECT_EQ(engine::ReadFile(path), c.kept);
        }
        // The earlier copy must keep its content, not be overwritten by the newer one.
        if (!c.older.empty()) {
            EXPECT_EQ(engine::ReadFile(copy(1)), c.older);
        }
        // Expected in every case, also in those where no copy is kept.
        bool logged = false;
        for (const auto& line : runner.engine().log().lines())
            logged |= line.find("starting from the built level list") != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST(GameState, ACrashWhileSavingLeavesThePreviousFileReadable) {
    GameSession s;
    auto& runner = s.Boot();
    runner.Frames(1);
    GS::Inst->starCount = 8;
    runner.Pause();
    // Confirms the good file that the interrupted save is measured against.
    ASSERT_EQ(s.StoredInt("Star"), 8);

    GS::Inst->starCount = 2;
    GS::Inst->isKey = true;
    // Armed after the good save, so the save made by the resume is the one that breaks off. Kill
    // then ends the run before another save could repair the file.
    runner.platform().FailNextSaveAfter(30);
    runner.Resume();
    s.Kill();

    // The old balance of 8 must survive, and after the restart neither the 2 nor the key mode may
    // appear, so no part of the broken save got through.
    EXPECT_EQ(s.StoredInt("Star"), 8);
    s.Boot().Frames(1);
    EXPECT_EQ(GS::Inst->starCount, 8);
    EXPECT_FALSE(GS::Inst->isKey);
    EXPECT_EQ(s.StoredString("data"), FirstRunDocument(92)) << "progress untouched";
}

// The argument is the list index of the record to open: 1 opens level 2 and 91 the last one. 92
// lies past the end and opens nothing, and 0 names the record that is already open.
TEST(GameState, UnlockNextLevel) {
    struct Case {
        int index;
        int unlocked;  // record that becomes unlocked, or -1
    };
    const std::vector<Case> cases = {{1, 1}, {91, 91}, {92, -1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        GameSession s;
        auto& runner = s.Boot();
        runner.Frames(1);
        GS::Inst->isHint = true;
        GS::Inst->isKey = true;
        GS::Inst->_detail._levelList[0].starNumber = 3;
        // Taken right before the call, so saves made while booting don't count. The switches and
        // the progress must go out together in a single save.
        const int saves = runner.platform().saveCount();
        GS::Inst->UnlockNextLevel(c.index);
        EXPECT_FALSE(GS::Inst->isHint);
        EXPECT_FALSE(GS::Inst->isKey);
        EXPECT_EQ(runner.platform().saveCount(), saves + 1);
        const auto& list = GS::Inst->_detail._levelList;
        ASSERT_EQ(list.size(), 92u);
        for (int k = 0; k < 92; ++k) EXPECT_EQ(list[k].isUnlock, k == 0 || k == c.unlocked) << k;
        EXPECT_EQ(s.StoredString("data"), engine::ToJson(GS::Inst->_detail));
        // The 3 stars given to record 0 make the document differ from a first run even for 92 and
        // 0, where no lock changes. It shows that progress is stored although nothing was
        // unlocked.
        EXPECT_NE(s.StoredString("data"), FirstRunDocument(92)) << "the rating went along";
    }
}

TEST(GameState, PlaySfxSoundsOnlyWhileSoundIsOn) {
    GameSession s;
    auto& runner = s.Boot();
    runner.Frames(1);
    // A baseline, so clicks played earlier in the run don't matter. With sound off, the two later
    // calls must leave the count at one above it.
    const int before = SfxPlays(runner);
    GS::Inst->PlaySFX();
    EXPECT_EQ(SfxPlays(runner), before + 1);
    GS::Inst->isSound = false;
    GS::Inst->PlaySFX();
    GS::Inst->PlaySFX();
    EXPECT_EQ(SfxPlays(runner), before + 1);
}

TEST(GameState, WritesTheShareIconAtEveryStart) {
    GameSession s;
    const std::string path = (s.folder() / "Icon.png").string();
    // Gives the first pass a stale file to replace. The second pass starts with no file, because
    // each pass removes it at the end.
    ASSERT_EQ(engine::WriteFileAtomic(path, "an older file"), "");
    const engine::ImagePtr icon = art::BuildAssets()->icon;
    ASSERT_TRUE(icon);
    const auto png = engine::EncodePng(*icon);
    const std::string expected(png.begin(), png.end());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto& runner = s.Boot();
        EXPECT_EQ(GS::Inst->shareIconPath, "") << "set by the start, not before";
        runner.Frames(1);
        EXPECT_EQ(GS::Inst->shareIconPath, s.folder().string() + "/Icon.png");
        // Not on the first frame's path: a second into the splash, which is still then.
        EXPECT_NE(engine::ReadFile(path), expected) << "written before the first frame";
        // Goes just beyond the one-second mark at which the icon is due.
        runner.Advance(1.1);
        EXPECT_EQ(engine::ReadFile(path), expected);
        std::filesystem::remove(path);
    }
}

}  // namespace

namespace {

TEST(GameState, AShareBeforeTheIconIsDueWritesItFirst) {
    GameSession s;
    const std::string path = (s.folder() / "Icon.png").string();
    s.Boot().Frames(1);
    ASSERT_FALSE(engine::ReadFile(path)) << "not yet due";
    // Writes the file within the call itself: it is read back below with no frame in between.
    GS::Inst->EnsureShareIcon();
    const auto png = engine::EncodePng(*art::BuildAssets()->icon.get());
    EXPECT_EQ(engine::ReadFile(path), std::string(png.begin(), png.end()));
}

TEST(GameState, LeavesAnUnchangedShareIconAlone) {
    GameSession s;
    const std::string path = (s.folder() / "Icon.png").string();
    s.Boot().Advance(1.1);
    const auto written = engine::ReadFile(path);
    ASSERT_TRUE(written);
    // Backdating by an hour makes a rewrite visible, as it would set a current time. Without it,
    // two writes close together might be hard to tell apart.
    const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old_time);
    s.Boot().Advance(1.1);
    // The path is set on this start as well, even though the file is not written again.
    EXPECT_EQ(GS::Inst->shareIconPath, path);
    EXPECT_EQ(engine::ReadFile(path), written);
    EXPECT_EQ(std::filesystem::last_write_time(path), old_time) << "the same icon is not rewritten";
}

}  // namespace
