#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "core/level_difficulty.h"

namespace {

class CatalogueDifficulty : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        levels_ = core::CatalogueLevels();
        scores_.clear();
        for (const auto& level : levels_) {
            std::string why;
            const auto d = core::MeasureDifficulty(level, &why);
            ASSERT_TRUE(d) << "level " << level.number << ": " << why;
            scores_.push_back(d->score);
        }
    }

    // Scores of levels first to last, by level number.
    static std::vector<double> Scores(int first, int last) {
        return {scores_.begin() + (first - 1), scores_.begin() + last};
    }

    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t mid = v.size() / 2;
        return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
    }

    // A path (one edge fewer than dots) or a figure with every pair of dots joined: the
    // catalogue's counts leave that level one figure, however it is drawn.
    static bool CountsAllowOneFigure(int number) {
        const auto& level = levels_[number - 1];
        const size_t n = level.dots.size(), e = level.edges.size();
        return e + 1 == n || e == n * (n - 1) / 2;
    }

    static std::vector<core::LevelData> levels_;
    static std::vector<double> scores_;
};

std::vector<core::LevelData> CatalogueDifficulty::levels_;
std::vector<double> CatalogueDifficulty::scores_;

TEST_F(CatalogueDifficulty, RisesBandByBand) {
    ASSERT_EQ(scores_.size(), 92u);
    struct Band {
        int first, last;
        double minMedian;  // the band's middle score is at least this
        double floor;      // and none of its levels scores less, unless its counts leave one figure
        double ceiling;    // nor more
    };
    const Band bands[] = {
        {1, 12, 0, 0, 10},  // the given first steps: small figures, nothing much to get wrong
        {13, 40, 11, 7, 30},
        {41, 66, 16, 10, 60},
        {67, 92, 17, 10, 60},
    };
    double previous = -1;
    for (const auto& b : bands) {
        SCOPED_TRACE("levels " + std::to_string(b.first) + " to " + std::to_string(b.last));
        const double median = Median(Scores(b.first, b.last));
        EXPECT_GE(median, b.minMedian);
        EXPECT_GT(median, previous) << "the band is not harder than the one before";
        previous = median;
        for (int n = b.first; n <= b.last; ++n) {
            if (!CountsAllowOneFigure(n)) {
                EXPECT_GE(scores_[n - 1], b.floor) << "level " << n;
            }
            EXPECT_LE(scores_[n - 1], b.ceiling) << "level " << n;
        }
    }
    // The second half of the catalogue as a whole is clearly harder than the early designs.
    EXPECT_GT(Median(Scores(47, 92)), Median(Scores(13, 40)) + 2);
}

TEST_F(CatalogueDifficulty, NoLevelIsFarEasierThanTheLevelsAroundIt) {
    for (const size_t i : core::MuchEasierThanNeighbours(scores_)) {
        const int number = static_cast<int>(i) + 1;
        EXPECT_TRUE(CountsAllowOneFigure(number))
            << "level " << number << " scores " << scores_[i] << ", far below the levels around it";
    }
}

}  // namespace
