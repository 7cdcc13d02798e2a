/*
 * Covers the events command from its arguments to its printed report. The parser must yield
 * Kind::Events with an optional data folder, CountEventsPerDay must group logged events by day and
 * name, and EventsCommand must read analytics.jsonl in that folder and write a summary. The
 * fixture gives its tests a temporary folder and captures both output streams with the exit code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/events_command.h"
#include "services/clients/event_log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Kind = app::Command::Kind;

TEST(EventsCommandLine, ReadsTheDataFolderFlag) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        std::string path;
    };
    // The folder may follow the flag as its own argument or after an equals sign. An empty value
    // and a repeated flag are errors, so neither falls back silently to the default folder or to
    // one of the two given.
    const Case cases[] = {
        {{"events"}, Kind::Events, ""},
        {{"events", "--data-dir", "/tmp/d"}, Kind::Events, "/tmp/d"},
        {{"events", "--data-dir=/tmp/e"}, Kind::Events, "/tmp/e"},
        {{"events", "--data-dir"}, Kind::Usage, ""},
        {{"events", "--data-dir="}, Kind::Usage, ""},
        {{"events", "--data-dir", "a", "--data-dir", "b"}, Kind::Usage, ""},
        {{"events", "today"}, Kind::Usage, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto cmd = app::ParseCommandLine(c.args);
        EXPECT_EQ(cmd.kind, c.kind);
        if (c.kind == Kind::Events) {
            EXPECT_EQ(cmd.path, c.path);
        } else {
            EXPECT_FALSE(cmd.error.empty());
        }
    }
}

// Fills in the time and name alone; the other members of the event keep their defaults.
LoggedEvent At(const std::string& time, const std::string& name) {
    LoggedEvent e;
    e.time = time;
    e.name = name;
    return e;
}

TEST(EventsSummary, CountsEachNamePerDay) {
    const std::vector<LoggedEvent> events = {
        At("2026-12-24T09:00:00", "Play"),  At("2026-12-23T10:00:00", "Store"),
        At("2026-12-23T10:01:00", "Play"),  At("2026-12-23T23:59:59", "Play"),
        At("2026-12-24T00:00:00", "Share"), At("yesterday", "Level"),
    };
    // The input is out of order on purpose: rows must come sorted by day and then by name.
    // 23:59:59 and 00:00:00 fall on different days, and a time that is no date, such as
    // "yesterday", is counted under "(no date)", which comes first.
    const auto rows = app::CountEventsPerDay(events);
    std::vector<std::string> got;
    for (const auto& r : rows) got.push_back(r.day + " " + r.name + " " + std::to_string(r.count));
    EXPECT_EQ(got, (std::vector<std::string>{"(no date) Level 1", "2026-12-23 Play 2",
                                             "2026-12-23 Store 1", "2026-12-24 Play 1",
                                             "2026-12-24 Share 1"}));
}

class EventsCommand : public ::testing::Test {
  protected:
    int Run(std::string& out, std::string& err) {
        std::ostringstream o, e;
        const int code = app::EventsCommand(dir_.string(), o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    // folder_ must stay declared before dir_: members are initialised in that order, and dir_ is a
    // reference to the path folder_ holds.
    test::TempFolder folder_{"unbroken-events-command"};
    const fs::path& dir_ = folder_.path();
};

TEST_F(EventsCommand, NoFileIsSaidPlainlyAndIsNoFailure) {
    std::string out, err;
    EXPECT_EQ(Run(out, err), 0);
    EXPECT_NE(out.find("No analytics events yet"), std::string::npos) << out;
    EXPECT_NE(out.find((dir_ / "analytics.jsonl").string()), std::string::npos) << out;
    EXPECT_EQ(err, "");
}

TEST_F(EventsCommand, SummarisesTheFileAndReportsATornLine) {
    const std::string path = (dir_ / "analytics.jsonl").string();
    for (const auto& e : {At("2026-12-23T10:00:00", "Store"), At("2026-12-23T10:05:00", "Store"),
                          At("2026-12-24T08:00:00", "BottomPlay")})
        ASSERT_EQ(AppendEventLine(path, EventLine(e)), "");
    // Appends half an event with no line end, as an interrupted write would leave it. The
    // temporary stream closes at the end of the statement, so the text is in the file before the
    // command reads it.
    std::ofstream(path, std::ios::app) << R"({"time":"2026-12-24T08:0)";
    std::string out, err;
    EXPECT_EQ(Run(out, err), 0) << err;
    // The torn line is left out of the total of 3 and reported last, and the exit code stays 0.
    EXPECT_EQ(out, "3 events in " + path +
                       "\n"
                       "2026-12-23\n"
                       "  Store            2\n"
                       "2026-12-24\n"
                       "  BottomPlay       1\n"
                       "Skipped 1 line that is not a whole event.\n");
}

TEST_F(EventsCommand, UnreadableFileFailsWithTheReason) {
    // A folder in place of the log cannot be read as a file by any user, whereas removed
    // permissions would not stop root.
    fs::create_directories(dir_ / "analytics.jsonl");
    std::string out, err;
    EXPECT_EQ(Run(out, err), 1);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
}

}  // namespace
