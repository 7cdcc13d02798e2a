#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/level_rating.h"
#include "engine/json_record.h"
#include "services/achievements.h"

namespace {

using test::BoardFixture;
using test::Near;

// Every level of the catalogue, in normal mode and in key mode, solved through the input layer.
TEST(Bot, SolvesEveryLevelInBothModes) {
    BoardFixture f;
    f.services.signedIn = true;
    const int levels = static_cast<int>(BasicStuff::_level().size());
    ASSERT_EQ(levels, 92);
    for (const bool key : {false, true}) {
        for (int index = 0; index < levels; ++index) {
            SCOPED_TRACE(std::string(key ? "key" : "normal") + " mode, level " +
                         std::to_string(index + 1));
            f.services.journal.clear();
            f.Open(index, false, key);
            if (key) {
                ASSERT_TRUE(f.board().currentSpark) << "no start marker";
            }
            const int saves = f.runner.platform().saveCount();
            f.DrawSolution(index);  // one drag, one frame on each dot

            MainScript& b = f.board();
            ASSERT_TRUE(b.gameOver);
            EXPECT_TRUE(b.pairLevel.empty());
            const int edges = static_cast<int>(BasicStuff::_pairLevel()[index].size());
            EXPECT_EQ(b.followline->positionCount(), edges + 1);
            EXPECT_EQ(b.time, 0);

            // Progress: rated, next level open, modes used up, document stored.
            const auto& list = GS::Inst->_detail._levelList;
            EXPECT_EQ(list[index].starNumber, 3);
            if (index + 1 < levels) {
                EXPECT_TRUE(list[index + 1].isUnlock);
            }
            EXPECT_FALSE(GS::Inst->isKey);
            EXPECT_FALSE(GS::Inst->isHint);
            EXPECT_GT(f.runner.platform().saveCount(), saves);
            auto stored =
                engine::FromJson<LevelDetail>(f.runner.engine().prefs().GetString("data"));
            ASSERT_TRUE(stored) << stored.error;
            EXPECT_EQ(stored.value->_levelList[index].starNumber, 3);

            // Sent: the total of ratings, then the achievement of the band.
            long long total = 0;
            for (const Level& l : list) total += l.starNumber > 0 ? l.starNumber : 0;
            std::vector<std::string> sent{"score " + std::to_string(total)};
            if (index > 8)
                sent.push_back("progress " + AchievementForBand(core::BandOfLevel(index)));
            EXPECT_EQ(f.services.journal, sent);

            // Markers: only the spark on the final dot is left.
            EXPECT_FALSE(b.startPoint);
            EXPECT_FALSE(b.nextSolutions);
            EXPECT_EQ(f.runner.Find("FingerMarker"), nullptr);
            EXPECT_EQ(f.runner.Find("HintMarker"), nullptr);
            ASSERT_TRUE(b.currentSpark);
            EXPECT_EQ(b.currentSpark->parent(), f.Dot(BoardFixture::SolutionPath(index).back()));
            EXPECT_TRUE(b.IsInvoking("ShowWinPopup"));
        }
    }
}

}  // namespace
