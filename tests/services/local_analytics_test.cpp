/*
 * Checks the analytics kept on the player's own machine, from the text of a single event line up
 * to the whole game writing its file. The first tests write, damage and read back log files
 * directly in a temporary folder. The LocalClient fixture then runs the client on a bare engine to
 * check answer timing, collection, clock readings, sessions and write failures. The last
 * game-level tests go through FirebaseManager and GS::Inst, and a final table covers session
 * numbers that do not fit.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/clients/event_log.h"
#include "services/clients/local_analytics.h"
#include "services/firebase_manager.h"
#include "state/gs.h"
#include "support/game_runner.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so the newlines counted by the tests are those stored in the file. A file
// that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class EventLogFile : public ::testing::Test {
  protected:
    void SetUp() override { path_ = (dir_ / "analytics.jsonl").string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. Any earlier content is replaced.
    void WriteRaw(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    // User and session have fixed values, so tests can spell out whole expected lines and vary
    // just the fields they care about.
    static LoggedEvent Event(const std::string& name, const std::string& time) {
        LoggedEvent e;
        e.name = name;
        e.time = time;
        e.user = "u";
        e.session = 1;
        return e;
    }

    test::TempFolder folder_{"unbroken-event-log"};
    // A reference into folder_, which must therefore be declared first: members are built in the
    // order of declaration.
    const fs::path& dir_ = folder_.path();
    std::string path_;
};

TEST_F(EventLogFile, AppendedEventsReadBackInOrderOneLineEach) {
    LoggedEvent withData = Event("Play", "2026-12-23T10:00:01");
    withData.params = {{"data", "{\"level\":3}"}};
    ASSERT_EQ(AppendEventLine(path_, EventLine(Event("Store", "2026-12-23T10:00:00"))), "");
    ASSERT_EQ(AppendEventLine(path_, EventLine(withData)), "");

    const std::string text = Slurp(path_);
    // Two newlines for two events, the last one at the very end, show that each append finishes
    // its own line rather than leaving that to the next one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.back(), '\n');
    const EventLogRead read = ReadEventLog(path_);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.skipped, 0);
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].name, "Store");
    EXPECT_EQ(read.events[0].time, "2026-12-23T10:00:00");
    EXPECT_EQ(read.events[1].name, "Play");
    EXPECT_EQ(read.events[1].params, withData.params);
    EXPECT_EQ(read.events[1].user, "u");
    EXPECT_EQ(read.events[1].session, 1);
}

TEST_F(EventLogFile, LineKeepsFieldAndParameterOrderAndReadsBackTheSame) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> params;
        std::string user;
        const char* line;
        // What reading gives back, which differs from params only when a key repeats: b=1, a=2,
        // b=3 is stored and read as b=3, a=2.
        std::vector<std::pair<std::string, std::string>> read;
    };
    const std::vector<Case> cases = {
        {"parameters in the order given, not sorted",
         {{"zeta", "1"}, {"alpha", "say \"hi\"\n"}},
         "u",
         R"({"time":"2026-12-23T10:00:00","name":"Play","params":{"zeta":"1","alpha":"say \"hi\"\n"},"user":"u","session":1})",
         {{"zeta", "1"}, {"alpha", "say \"hi\"\n"}}},
        {"a key given twice keeps its place and its last value",
         {{"b", "1"}, {"a", "2"}, {"b", "3"}},
         "",
         R"({"time":"2026-12-23T10:00:00","name":"Play","params":{"b":"3","a":"2"},"session":1})",
         {{"b", "3"}, {"a", "2"}}},
        {"no parameters and no user",
         {},
         "",
         R"({"time":"2026-12-23T10:00:00","name":"Play","params":{},"session":1})",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedEvent event = Event("Play", "2026-12-23T10:00:00");
        event.params = c.params;
        event.user = c.user;
        const std::string line = EventLine(event);
        EXPECT_EQ(line, c.line);
        // The folder lasts for the whole test, not for one row, so without this the second row
        // would read two events. Removing a file that does not exist yet is no error, which covers
        // the first row.
        fs::remove(path_);
        ASSERT_EQ(AppendEventLine(path_, line), "");
        const EventLogRead read = ReadEventLog(path_);
        ASSERT_EQ(read.events.size(), 1u);
        EXPECT_EQ(read.events[0].params, c.read);
        EXPECT_EQ(read.events[0].user, c.user);
        EXPECT_EQ(read.events[0].session, 1);
    }
}

TEST_F(EventLogFile, TornLastLineIsSkippedAndNeverSpoilsTheNextEvent) {
    const std::string whole = EventLine(Event("Store", "2026-12-23T10:00:00"));
    const std::string torn = EventLine(Event("Rules", "2026-12-23T10:00:01"));
    // Cut anywhere inside the second line, as a crash in the middle of a write would.
    for (size_t cut : {size_t{1}, torn.size() / 2, torn.size() - 1}) {
        // The longest cut loses just the closing brace, so even an almost complete line must count
        // as torn.
        SCOPED_TRACE(cut);
        WriteRaw(whole + "\n" + torn.substr(0, cut));
        EXPECT_EQ(ReadEventLog(path_).skipped, 1);
        // The file ends without a newline at this point. The append has to end the torn line
        // first, or Level would be glued to it and both would be lost.
        ASSERT_EQ(AppendEventLine(path_, EventLine(Event("Level", "2026-12-23T10:00:02"))), "");
        const EventLogRead read = ReadEventLog(path_);
        ASSERT_EQ(read.events.size(), 2u);
        EXPECT_EQ(read.events[0].name, "Store");
        EXPECT_EQ(read.events[1].name, "Level") << "the new line starts on a line of its own";
        // The fragment stays in the file as one bad line of its own, so the count is the same as
        // before the append.
        EXPECT_EQ(read.skipped, 1);
    }
}

TEST_F(EventLogFile, MissingFileIsNoEventsAndStrangeLinesAreCounted) {
    EventLogRead none = ReadEventLog(path_);
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.events.empty());
    // A file that is not there is told apart from a failed read by found alone; the error text
    // stays empty.
    EXPECT_EQ(none.error, "");

    // The four counted lines are the array, the object without a time, the one with an empty name
    // and the text that is not JSON. The empty line and the line of spaces add nothing, and the
    // good event after them is still read.
    WriteRaw("\n   \n[1,2]\n{\"name\":\"NoTime\"}\n{\"time\":\"t\",\"name\":\"\"}\nnot json\n" +
             EventLine(Event("Setting", "2026-12-24T08:00:00")) + "\n");
    const EventLogRead read = ReadEventLog(path_);
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.events[0].name, "Setting");
    EXPECT_EQ(read.skipped, 4) << "blank lines are not counted";
}

TEST_F(EventLogFile, UnwritablePlaceIsAnErrorMessage) {
    // The parent folders do not exist and are not created by the append, so it must return a
    // message instead of the empty string that means success.
    EXPECT_NE(AppendEventLine((dir_ / "no" / "such" / "folder.jsonl").string(), "{}"), "");
}

TEST(AnalyticsSetting, ReadsTheDependencyAnswer) {
    struct Case {
        const char* value;
        bool ok;
        DependencyStatus status;
    };
    // An unset and an empty value both mean available. Matching is case-sensitive, so
    // "Unavailable" is refused like any unknown word. The status in the refused rows is a filler
    // that is not compared.
    const Case cases[] = {{nullptr, true, DependencyStatus::Available},
                          {"", true, DependencyStatus::Available},
                          {"available", true, DependencyStatus::Available},
                          {"unavailable", true, DependencyStatus::UnavailableMissing},
                          {"off", false, DependencyStatus::Available},
                          {"Unavailable", false, DependencyStatus::Available}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const auto parsed = ParseAnalyticsSetting(c.value);
        ASSERT_EQ(std::holds_alternative<DependencyStatus>(parsed), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::get<DependencyStatus>(parsed), c.status);
        } else {
            // A refused value yields a message instead of a status, and it has to name the
            // variable so that a player can tell which setting to change.
            EXPECT_NE(std::get<std::string>(parsed).find("UNBROKEN_ANALYTICS"), std::string::npos);
        }
    }
}

// The local client on a surviving object of a running engine, without the game around it.
struct LocalClient {
    test::GameRunner runner;
    engine::GameObject* host = nullptr;
    // Declared after the runner, so it is destroyed before it; the client refers to an object that
    // lives in the runner's engine.
    std::unique_ptr<LocalAnalytics> client;

    explicit LocalClient(LocalAnalyticsSettings settings = {}) {
        runner.Boot([&](engine::Engine& e) {
            // The settings are captured by value because the engine keeps this function, while the
            // constructor's parameter ends with the constructor.
            e.RegisterScene("Empty", [this, settings](engine::Engine& en) {
                host = en.CreateObject("Host");
                // The client holds a reference to this object, so the object must outlive a scene
                // load.
                en.DontDestroyOnLoad(host);
                client = std::make_unique<LocalAnalytics>(*host, settings);
            });
        });
    }
    std::string path() const { return client->filePath(); }
};

TEST(LocalAnalytics, DependencyCheckAnswersAFewFramesLater) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        LocalAnalyticsSettings settings;
        settings.dependencies = status;
        LocalClient c(settings);
        std::vector<DependencyStatus> answers;
        c.client->CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
        // The caller may still be setting itself up when it asks, so an answer delivered inside
        // the call would come too early.
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        c.runner.Frames(1);
        EXPECT_TRUE(answers.empty());
        c.runner.Frames(2);
        // Three frames have run by now, and the answer may have landed on the second or the third.
        // Comparing the whole list also catches a second delivery.
        EXPECT_EQ(answers, std::vector<DependencyStatus>{status});
    }
}

TEST(LocalAnalytics, AnswerToAClientThatIsGoneIsNotDelivered) {
    LocalClient c;
    bool answered = false;
    c.client->CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
    // Only the client is destroyed; its host object and the engine go on. The four frames that
    // follow are more than the three within which a live client answers.
    c.client.reset();
    c.runner.Frames(4);
    EXPECT_FALSE(answered);
}

TEST(LocalAnalytics, KeepsEventsOnlyWhileCollecting) {
    LocalClient c;
    c.runner.Frames(1);
    // Set while collection is still off, yet expected on the Play event below: the switch stops
    // events from being kept, not the user id.
    c.client->SetUserId("uber_user_510");
    c.client->LogEvent("Early");
    EXPECT_FALSE(fs::exists(c.path())) << "collection is off until switched on";
    c.client->SetAnalyticsCollectionEnabled(true);
    c.client->LogEvent("Store");
    c.client->LogEvent("Play", "data", "{\"level\":1}");
    // Switching off again must stop Late without touching the two events already written.
    c.client->SetAnalyticsCollectionEnabled(false);
    c.client->LogEvent("Late");

    const EventLogRead read = ReadEventLog(c.path());
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].name, "Store");
    EXPECT_TRUE(read.events[0].params.empty());
    EXPECT_EQ(read.events[1].name, "Play");
    EXPECT_EQ(read.events[1].params,
              (std::vector<std::pair<std::string, std::string>>{{"data", "{\"level\":1}"}}));
    EXPECT_EQ(read.events[1].user, "uber_user_510");
    // Nineteen characters is the length of a time such as 2026-12-23T10:00:00, with the T at index
    // 10 between date and clock.
    EXPECT_EQ(read.events[0].time.size(), 19u) << read.events[0].time;
    EXPECT_EQ(read.events[0].time[10], 'T');
}

TEST(LocalAnalytics, TimesAreThePlayersClockReading) {
    LocalClient c;
    c.client->SetAnalyticsCollectionEnabled(true);
    c.runner.platform().SetLocalNow({2027, 1, 31, 23, 59, 30});
    c.client->LogEvent("A");
    // Adding 45 seconds to 23:59:30 on 31 January gives 00:00:15 on 1 February, so seconds, day
    // and month all have to carry over.
    c.runner.platform().AdvanceWallClock(45);
    c.client->LogEvent("B");
    const EventLogRead read = ReadEventLog(c.path());
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].time, "2027-01-31T23:59:30");
    EXPECT_EQ(read.events[1].time, "2027-02-01T00:00:15");
}

TEST(LocalAnalytics, AGapLongerThanTheSessionTimeoutStartsANewSession) {
    LocalClient c;
    c.client->SetAnalyticsCollectionEnabled(true);
    c.client->SetSessionTimeoutDuration(60);
    c.client->LogEvent("A");
    c.runner.Advance(50);
    c.client->LogEvent("B");
    // B came 50 seconds after A, inside the limit of 60, and stays in session 1. C comes 61
    // seconds after B, just past the limit, and opens session 2.
    c.runner.Advance(61);
    c.client->LogEvent("C");
    const EventLogRead read = ReadEventLog(c.path());
    ASSERT_EQ(read.events.size(), 3u);
    EXPECT_EQ(read.events[0].session, 1);
    EXPECT_EQ(read.events[1].session, 1);
    EXPECT_EQ(read.events[2].session, 2);
}

TEST(LocalAnalytics, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
    LocalClient c;
    // Without collection switched on no write would be tried, and there would be no failure to
    // log.
    c.client->SetAnalyticsCollectionEnabled(true);
    // A folder where the file should be: every append fails.
    fs::create_directories(c.path());
    c.client->LogEvent("A");
    // The second failed append has to stay silent, otherwise a lasting fault would add a line to
    // the log for each event.
    c.client->LogEvent("B");
    int lines = 0;
    // Searching backwards from position 0 matches only at the start of the line, so this counts
    // lines that begin with the prefix and not those that mention it.
    for (const std::string& l : c.runner.engine().log().lines())
        lines += l.rfind("analytics: ", 0) == 0;
    EXPECT_EQ(lines, 1);
}

// The game as played: the events a player produces land in analytics.jsonl in the data folder.
TEST(LocalAnalytics, TheGameKeepsItsEventsInTheDataFolder) {
    test::GameRunner runner;
    runner.BootToFirstScene();
    ASSERT_TRUE(FirebaseManager::Inst);
    ASSERT_TRUE(FirebaseManager::Inst->firebaseInitialized);
    // The cast gives null for any other kind of client, so the assertion after it proves that the
    // game picks the local one by itself.
    auto* local = dynamic_cast<LocalAnalytics*>(FirebaseManager::Inst->client.get());
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->collecting());
    EXPECT_EQ(local->userId(), "uber_user_510");
    EXPECT_EQ(local->userProperties().at(kUserPropertySignUpMethod), "Google");
    EXPECT_EQ(local->minimumSessionSeconds(), 10);
    EXPECT_EQ(local->sessionTimeoutSeconds(), 1800);

    GS::Inst->CustomeEvents("Store");
    runner.platform().SetNetworkReachable(false);
    // Raised while the network is down, so it is lost rather than kept for later; the file goes
    // from Store straight to Setting.
    GS::Inst->CustomeEvents("Rules");
    runner.platform().SetNetworkReachable(true);
    GS::Inst->CustomeEvents("Setting");

    const fs::path file = runner.folder() / "analytics.jsonl";
    const EventLogRead read = ReadEventLog(file.string());
    ASSERT_EQ(read.events.size(), 2u) << Slurp(file);
    EXPECT_EQ(read.events[0].name, "Store");
    EXPECT_EQ(read.events[1].name, "Setting");
    // Parses the first raw line with a general JSON library, so the file format is checked apart
    // from the project's own reader.
    const auto line = nlohmann::json::parse(Slurp(file).substr(0, Slurp(file).find('\n')));
    EXPECT_EQ(line["name"], "Store");
    EXPECT_TRUE(line["params"].empty());
}

TEST(LocalAnalytics, UnavailableSettingLogsTheErrorAndKeepsNoFile) {
    ::setenv("UNBROKEN_ANALYTICS", "unavailable", 1);
    // The variable has to be set before the boot, because the client takes its dependency answer
    // from it while the game starts.
    test::GameRunner runner;
    runner.BootToFirstScene();
    ::unsetenv("UNBROKEN_ANALYTICS");
    // The variable is already cleared here. A failed assertion leaves the test at once, and
    // clearing it later could then pass the setting on to the next tests.
    ASSERT_TRUE(FirebaseManager::Inst);
    EXPECT_FALSE(FirebaseManager::Inst->firebaseInitialized);
    EXPECT_TRUE(runner.engine().log().Contains(
        "Could not resolve all Firebase dependencies: UnavailableMissing"));
    GS::Inst->CustomeEvents("Store");
    EXPECT_FALSE(fs::exists(runner.folder() / "analytics.jsonl"));
}

}  // namespace

namespace {

// A session number is range-checked before it is converted; the event is kept either way.
TEST(EventLog, ASessionOutOfRangeIsClampedAndTheEventKept) {
    struct Case {
        // Raw JSON text that is pasted into the line, so a row can hold a string, a fraction or a
        // number too large for an int.
        const char* session;
        int read;
    };
    // Numbers above the range become kMaxSession and negative ones 0. Cut to 32 bits, 4294967297
    // would turn into 1 and look like a real session, which is why the range is tested first. A
    // quoted "3" and the fraction 2.5 are not whole numbers and read as 0.
    const Case cases[] = {
        {"7", 7},   {"18446744073709551615", kMaxSession}, {"4294967297", kMaxSession},
        {"-5", 0},  {"-9223372036854775808", 0},           {"\"3\"", 0},
        {"2.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        const EventLogRead read = ParseEventLog(
            std::string(R"({"time":"2026-12-23T10:00:00","name":"Play","params":{},"session":)") +
            c.session + "}\n");
        ASSERT_EQ(read.events.size(), 1u);
        // A bad session number must not cost the event: the line counts as good and just the
        // number is replaced.
        EXPECT_EQ(read.skipped, 0);
        EXPECT_EQ(read.events[0].name, "Play");
        EXPECT_EQ(read.events[0].session, c.read);
    }
}

}  // namespace
