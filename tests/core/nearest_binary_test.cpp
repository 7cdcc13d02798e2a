/*
 * Checks the two steps that turn decimal text into a float: ScanDecimal splits it into digits and
 * a power of ten, and NearestFloat rounds that to a float. A table covers the split, then the
 * numbers in the built-in levels go through both steps and must equal what strtof gives.
 */
#include "core/nearest_binary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/level_parse.h"

namespace {

TEST(NearestBinary, DigitsAndExponentAreTrimmed) {
    struct Case {
        const char* text;
        const char* digits;
        long long exponent;
        size_t used;
    };
    // The value is digits times ten to the exponent, with outer zeros trimmed: "0.0120e2" is 1.2,
    // so 12 and -1.
    const Case cases[] = {
        {"0", "", 0, 1},           {"000.000", "", -3, 7},   {"120", "12", 1, 3},
        {"0.0120e2", "12", -1, 8}, {"1.5e-3,", "15", -4, 6}, {"7.e", "7", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = core::ScanDecimal(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->number.digits, c.digits);
        if (got->number.digits.empty()) continue;  // zero: the exponent says nothing
        EXPECT_EQ(got->number.exponent, c.exponent);
        EXPECT_EQ(got->used, c.used);
    }
    for (const char* t : {"", ".", "e1", "-1", "+1", " 1"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(core::ScanDecimal(t).has_value());
    }
}

// Every dot of the built-in levels, as the browser reads them, is the float the native build
// reads.
TEST(NearestBinary, BuiltInLevelNumbersAreTheNearestFloats) {
    int numbers = 0;
    for (const core::LevelText& level : core::BuiltInLevelTexts()) {
        const std::string dots(level.dots);
        for (size_t at = 0; at < dots.size();) {
            const char c = dots[at];
            if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) {
                ++at;
                continue;
            }
            const bool negative = c == '-';
            // ScanDecimal refuses a sign, so the minus is stepped over here, counted as one
            // character through negative, and put back by the multiplication below.
            const auto scanned = core::ScanDecimal(std::string_view(dots).substr(at + negative));
            ASSERT_TRUE(scanned.has_value()) << dots.substr(at);
            const std::string text = dots.substr(at, scanned->used + negative);
            const float got = core::NearestFloat(scanned->number).value * (negative ? -1.0f : 1.0f);
            EXPECT_EQ(got, std::strtof(text.c_str(), nullptr)) << text;
            at += scanned->used + negative;
            ++numbers;
        }
    }
    // Without this, the test would pass if the loop found no numbers at all.
    EXPECT_GT(numbers, 100);
}

}  // namespace
