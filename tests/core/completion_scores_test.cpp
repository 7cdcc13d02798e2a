/*
 * Checks what a solved level sends to the game services. The fixture's fake services write each
 * report into a journal in order of arrival, and keep scores, progress and leaderboards in lists
 * of their own. The score sent is the total over the levels, not the rating of the level just
 * solved, and it goes before the achievement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "services/gpgs_ids.h"

namespace {

using test::BoardFixture;
using Journal = std::vector<std::string>;

// The ASSERT leaves just this helper when it fails, not the calling test, which carries on with
// its own checks.
void SolveByTaps(BoardFixture& f, int index, double seconds = 0) {
    f.TapSolution(index, seconds);
    ASSERT_TRUE(f.board().gameOver);
}

TEST(CompletionScores, AchievementByLevelBandAfterTheScore) {
    struct Case {
        int index;
        const char* achievement;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {8, nullptr},
        {9, GPGSIds::achievement_begginer},
        {20, GPGSIds::achievement_begginer},
        {21, GPGSIds::achievement_intermediate},
        {36, GPGSIds::achievement_master},
        {51, GPGSIds::achievement_intermediate_master},
        {66, GPGSIds::achievement_king},
        {91, GPGSIds::achievement_king},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.index + 1));
        // A new fixture for each case keeps the total at 3, the rating of the one level solved.
        BoardFixture f;
        f.services.signedIn = true;
        f.Open(c.index);
        SolveByTaps(f, c.index);
        Journal expected{"score 3"};
        if (c.achievement) expected.push_back(std::string("progress ") + c.achievement);
        EXPECT_EQ(f.services.journal, expected);
        // Runs zero times for index 8, which has no achievement; the journal comparison above
        // covers that case.
        for (const auto& [id, value] : f.services.progress)
            EXPECT_EQ(value, 200.0) << "the achievement is reported with progress 200";
        ASSERT_EQ(f.services.leaderboards.size(), 1u);
        EXPECT_EQ(f.services.leaderboards[0], LeaderboardManager::Inst->leaderBoard_id);
    }
}

TEST(CompletionScores, SignedOutSendsNothing) {
    for (const int index : {0, 9, 70}) {
        SCOPED_TRACE(index);
        BoardFixture f;
        f.services.signedIn = false;
        f.Open(index);
        SolveByTaps(f, index);
        EXPECT_TRUE(f.services.journal.empty());
        // The rating is still kept.
        EXPECT_EQ(GS::Inst->_detail._levelList[index].starNumber, 3);
        // Nothing was kept for later: once signed in, only the next solve's report goes out.
        f.services.signedIn = true;
        f.runner.Advance(1);
        EXPECT_TRUE(f.services.journal.empty());
        f.Open(index);
        SolveByTaps(f, index);
        // Solving the level again replaces its rating, so the total is 3 and not 6.
        EXPECT_EQ(f.services.scores, std::vector<long long>{3});
        EXPECT_EQ(f.services.progress.size(), index > 8 ? 1u : 0u);
    }
}

TEST(CompletionScores, TotalIsTheSumOfLatestRatings) {
    BoardFixture f;
    f.services.signedIn = true;
    f.Open(0);
    SolveByTaps(f, 0);
    f.Open(1);
    // Level 2 also has 4 points in its stroke, so 5 whole seconds miss the limit of 4. The total
    // becomes 3 + 2 = 5.
    SolveByTaps(f, 1, 5.5);  // 2 stars
    f.Open(0);
    SolveByTaps(f, 0, 9.5);  // replayed slowly: 1 star replaces the 3
    // The third total is 1 + 2 = 3: a worse replay lowers the score that is sent.
    EXPECT_EQ(f.services.scores, (std::vector<long long>{3, 5, 3}));
    EXPECT_EQ(GS::Inst->_detail._levelList[0].starNumber, 1);
}

}  // namespace
