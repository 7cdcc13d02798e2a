/*
 * Checks the daily star on the whole game with a clock the tests control. Dashboard boots the game
 * at a given local time, and Revisit moves the clock and comes back through the play scene, which
 * is what makes the game look at the date again. The bonus depends on the calendar day and not on
 * hours passed: the date is stored at the visit, the star is added about a second later, and the
 * counter follows when the flying star lands. Further tests cover bad stored dates, clock changes
 * and the date helpers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/local_time.h"
#include "engine/prefs.h"
#include "screens/dashboard/dashboard_script.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace {

using engine::LocalDateTime;

// The whole game on the dashboard, its clock reading `now` from the first frame on.
struct Dashboard {
    test::GameRunner runner;

    explicit Dashboard(const LocalDateTime& now) {
        // The clock must be set before the boot, because the dashboard reads it as soon as it
        // appears.
        runner.platform().SetLocalNow(now);
        runner.BootToFirstScene();
        runner.Frames(2);
        EXPECT_TRUE(DashboardScript::Inst);
    }
    GS& gs() { return *GS::Inst; }
    // "-" comes back when no date is stored, which cannot be mistaken for a real one.
    std::string LaunchDate() { return runner.engine().prefs().GetString("LaunchDate", "-"); }
    std::string Counter() { return DashboardScript::Inst->starTxt->text(); }
    // Tells whether a star is in flight, as 1 or 0, so it can be compared directly with the stars
    // expected.
    int FlyingStars() { return runner.Find("UiParent")->Find("FlyingStar") ? 1 : 0; }
    // Comes back to the dashboard, as the in-play back button does, at `now`.
    void Revisit(const LocalDateTime& now) {
        runner.platform().SetLocalNow(now);
        // The detour through the play scene makes the dashboard start afresh; the bonus is checked
        // at that start.
        runner.engine().LoadScene("Play");
        runner.Frames(2);
        runner.engine().LoadScene("Dashboard");
        runner.Frames(2);
    }
    // Reads the preferences file and not the engine's memory, so it shows what would survive if
    // the process died now. Gives nullopt when the file is missing, does not parse or lacks the
    // key.
    std::optional<std::string> Stored(const std::string& key) {
        auto text = engine::ReadFile(runner.platform().prefsPath());
        if (!text) return std::nullopt;
        auto parsed = engine::Prefs::Parse(*text);
        // The first alternative holds the parsed values; the pointer is null when parsing gave an
        // error.
        auto* values = std::get_if<0>(&parsed);
        if (!values || !values->count(key)) return std::nullopt;
        const auto& v = values->at(key);
        return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v))
                                              : std::get<std::string>(v);
    }
};

constexpr LocalDateTime kDayOne{2026, 3, 10, 12, 0, 0};

// With no date stored there is no earlier day to compare with, so the count stays at the starting
// 10. The date is on disk without a pause or quit.
TEST(DailyBonus, TheFirstRunEverGivesNothingAndStoresNow) {
    Dashboard d(kDayOne);
    d.runner.Advance(4);
    EXPECT_EQ(d.gs().starCount, 10);
    EXPECT_EQ(d.FlyingStars(), 0);
    EXPECT_EQ(d.Stored("LaunchDate"), "2026-03-10 12:00:00") << "stored at once";
}

TEST(DailyBonus, OneStarAtTheFirstVisitOfEachLaterDay) {
    struct Case {
        const char* name;
        LocalDateTime visit;
        int stars;
    };
    // 00:01 on the next day earns a star after about twelve hours, while 23:59:59 on the same day
    // earns none. Nine days away still earn one star, not nine.
    const Case cases[] = {
        {"same day, later", {2026, 3, 10, 23, 59, 59}, 0},
        {"next day, a minute after midnight", {2026, 3, 11, 0, 1, 0}, 1},
        {"next day, under 24 hours later", {2026, 3, 11, 8, 0, 0}, 1},
        {"several days later: still one", {2026, 3, 19, 12, 0, 0}, 1},
        {"into the next year", {2027, 1, 1, 0, 0, 0}, 1},
        {"clock set back a day", {2026, 3, 9, 12, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dashboard d(kDayOne);
        d.runner.Advance(4);
        d.Revisit(c.visit);
        // 0.9 seconds stay below the one-second wait and 0.9 + 0.2 = 1.1 pass it, so the star has
        // to set off in between.
        d.runner.Advance(0.9);
        EXPECT_EQ(d.FlyingStars(), 0) << "nothing before a second";
        d.runner.Advance(0.2);
        EXPECT_EQ(d.FlyingStars(), c.stars);
        EXPECT_EQ(d.gs().starCount, 10 + c.stars) << "added as the star sets off";
        EXPECT_EQ(d.Counter(), "10") << "the counter waits for the star to land";
        d.runner.Advance(2);
        EXPECT_EQ(d.Counter(), std::to_string(10 + c.stars));
        // The stored date moves only when a star was earned; a visit on the same day or with the
        // clock set back leaves the old one in place.
        EXPECT_EQ(d.LaunchDate(), c.stars ? engine::FormatLocalDateTime(c.visit)
                                          : std::string("2026-03-10 12:00:00"));
        d.Revisit(c.visit);  // a second visit at the same moment
        d.runner.Advance(3.5);
        EXPECT_EQ(d.gs().starCount, 10 + c.stars) << "only the first visit of a day";
    }
}

// The visit on 5 March must not store that date. If it did, 10 March would count as a later day
// and turning the clock back and forth would earn stars.
TEST(DailyBonus, AClockSetBackGivesNothingUntilADayAfterTheStoredDate) {
    Dashboard d(kDayOne);
    d.Revisit({2026, 3, 5, 9, 0, 0});
    d.runner.Advance(3.5);
    d.Revisit({2026, 3, 10, 23, 0, 0});
    d.runner.Advance(3.5);
    EXPECT_EQ(d.gs().starCount, 10);
    EXPECT_EQ(d.LaunchDate(), "2026-03-10 12:00:00");
    d.Revisit({2026, 3, 11, 0, 0, 1});
    d.runner.Advance(3.5);
    EXPECT_EQ(d.gs().starCount, 11);
}

// Covers a word, another date order, a day and an hour that do not exist, and a trailing space.
// Unlike a missing date, such a text earns the star, so 10 becomes 11, and is replaced by the
// current time.
TEST(DailyBonus, UnreadableStoredDateCountsAsLongPast) {
    for (const char* stored : {"yesterday", "03/10/2026 12:00:00", "2026-02-30 10:00:00",
                               "2026-03-10 25:00:00", "2026-03-10 12:00:00 "}) {
        SCOPED_TRACE(stored);
        test::GameRunner runner;
        runner.platform().SetLocalNow(kDayOne);
        // Written before the boot, so that the game finds it as if it came from an earlier run.
        engine::WriteFileAtomic(runner.platform().prefsPath(),
                                std::string("{\"LaunchDate\":\"") + stored + "\"}");
        runner.BootToFirstScene();
        runner.Advance(1.5);
        EXPECT_EQ(GS::Inst->starCount, 11);
        EXPECT_EQ(runner.engine().prefs().GetString("LaunchDate"), "2026-03-10 12:00:00");
    }
}

TEST(DailyBonus, ForceClosedAfterAGrantKeepsTheDateButNotTheStar) {
    Dashboard d(kDayOne);
    d.runner.Advance(4);
    // Pausing saves the star count of 10. Nothing saves it after the grant, while the date is
    // written at the visit itself, hence 11 in memory but 10 on disk.
    d.runner.Pause();
    d.Revisit({2026, 3, 11, 7, 0, 0});
    d.runner.Advance(3.5);
    EXPECT_EQ(d.gs().starCount, 11);
    // No pause or quit: the process dies here.
    EXPECT_EQ(d.Stored("LaunchDate"), "2026-03-11 07:00:00");
    EXPECT_EQ(d.Stored("Star"), "10");
}

// Half a second is inside the one-second wait, so leaving the scene cancels the star. The date was
// already stored on arrival, and coming back the same day earns nothing.
TEST(DailyBonus, LeavingTheDashboardDuringTheWaitGivesNothingButKeepsTheDate) {
    Dashboard d(kDayOne);
    d.Revisit({2026, 3, 11, 7, 0, 0});
    d.runner.Advance(0.5);
    d.runner.engine().LoadScene("Play");
    d.runner.Advance(3);
    EXPECT_EQ(d.gs().starCount, 10);
    EXPECT_EQ(d.LaunchDate(), "2026-03-11 07:00:00");
    d.runner.engine().LoadScene("Dashboard");
    d.runner.Advance(3.5);
    EXPECT_EQ(d.gs().starCount, 10) << "that day's bonus was spent on the visit that was left";
}

// The machine's own zone, for one test, put back afterwards.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // tzset has to run again after the variable is restored, because the C library keeps the zone
    // it read last.
    ~TimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> old_;
};

// Seconds since the epoch of a UTC reading.
std::time_t Utc(int year, int month, int day, int hour, int minute) {
    // Whole days become seconds at 86400 a day, without any time zone, so the cases below name the
    // same instant on every machine.
    return static_cast<std::time_t>(engine::DayNumber(year, month, day) * 86400 + hour * 3600 +
                                    minute * 60);
}

TEST(DailyBonus, DayBoundariesBesideClockChangesCountOnTheLocalDate) {
    // Set before any game boots, so that the local dates in all cases are worked out in this zone.
    TimeZone berlin("Europe/Berlin");
    struct Case {
        const char* name;
        std::time_t last, visit;
        int stars;
    };
    // Berlin is one hour ahead of UTC in winter and two in summer. 28 March 22:50 UTC is 23:50
    // there and 23:10 is 00:10 on the 29th, so twenty minutes earn a star. 24 October 22:10 UTC is
    // 00:10 on the 25th, and a day later it is 23:10, still the 25th, so 24 hours earn none.
    const Case cases[] = {
        // 2026-03-29: clocks go forward at 02:00; that day has 23 hours.
        {"before midnight, after it, on the spring change", Utc(2026, 3, 28, 22, 50),
         Utc(2026, 3, 28, 23, 10), 1},
        {"through the short day, under 24 hours", Utc(2026, 3, 28, 23, 30),
         Utc(2026, 3, 29, 22, 10), 1},
        {"both on the short day", Utc(2026, 3, 28, 23, 5), Utc(2026, 3, 29, 21, 55), 0},
        // 2026-10-25: clocks go back at 03:00; that day has 25 hours.
        {"both on the long day, 24 hours apart", Utc(2026, 10, 24, 22, 10),
         Utc(2026, 10, 25, 22, 10), 0},
        {"just past the long day's midnight", Utc(2026, 10, 25, 22, 50), Utc(2026, 10, 25, 23, 1),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameRunner runner;
        // Sets an instant and not a local reading, so the game has to convert it through the zone,
        // which is the step under test.
        runner.platform().SetWallClock(c.last);
        runner.BootToFirstScene();
        runner.Advance(3.5);
        runner.platform().SetWallClock(c.visit);
        runner.engine().LoadScene("Play");
        runner.Frames(2);
        runner.engine().LoadScene("Dashboard");
        runner.Advance(3.5);
        EXPECT_EQ(GS::Inst->starCount, 10 + c.stars);
    }
}

TEST(DailyBonus, MidnightOfACalendarDateReadMonthFirst) {
    struct Case {
        int day, month, year;
        std::optional<LocalDateTime> midnight;
    };
    // The arguments go day, month, year: 3, 10, 2026 is 3 October. Dates that are not in the
    // calendar give nullopt and do not roll over, so 29 February works in the leap year 2028 but
    // not in 2026.
    const Case cases[] = {
        {10, 3, 2026, LocalDateTime{2026, 3, 10, 0, 0, 0}},
        {3, 10, 2026, LocalDateTime{2026, 10, 3, 0, 0, 0}},
        {31, 12, 999, LocalDateTime{999, 12, 31, 0, 0, 0}},
        {29, 2, 2028, LocalDateTime{2028, 2, 29, 0, 0, 0}},
        {29, 2, 2026, std::nullopt},
        {13, 13, 2026, std::nullopt},
        {0, 1, 2026, std::nullopt},
        {31, 4, 2026, std::nullopt},
        {1, 100, 2026, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month));
        EXPECT_EQ(GS::FetchCustomDate(c.day, c.month, c.year), c.midnight);
    }
}

// The bonus compares dates that went through this text, so writing and reading must not shift
// them, even at the last second of a year or on a leap day.
TEST(DailyBonus, TheStoredTextReadsBackToTheSameLocalDateAndTime) {
    for (const LocalDateTime at :
         {LocalDateTime{2026, 3, 10, 12, 0, 0}, LocalDateTime{2026, 12, 31, 23, 59, 59},
          LocalDateTime{2028, 2, 29, 0, 0, 0}}) {
        const std::string text = engine::FormatLocalDateTime(at);
        EXPECT_EQ(engine::ParseLocalDateTime(text), at) << text;
    }
    // 23:59:30 plus 45 seconds passes midnight by 15 and carries into day, month and year. Going
    // back one second from 1 March 2026 gives 28 February, as that year has no leap day.
    EXPECT_EQ(engine::AddSeconds({2026, 12, 31, 23, 59, 30}, 45),
              (LocalDateTime{2027, 1, 1, 0, 0, 15}));
    EXPECT_EQ(engine::AddSeconds({2026, 3, 1, 0, 0, 0}, -1),
              (LocalDateTime{2026, 2, 28, 23, 59, 59}));
}

}  // namespace
