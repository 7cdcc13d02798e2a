/*
 * Checks core::ParseFloatPrefix for the value it reads, how many characters it uses and which
 * texts it refuses. Small tables pin down the grammar, then generated decimals go through both the
 * parser and std::from_chars, which serves as the reference. Values are compared by bit pattern,
 * so a result one step off fails. The generators use fixed seeds, so a failing text turns up again
 * on the next run.
 */
#include "core/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Comparing patterns rather than floats keeps the sign of zero: -0.0f == 0.0f is true, yet "-0"
// must give the pattern with the sign bit set.
std::uint32_t Bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(FloatText, ReadsTheNumberAtTheStartAndNoMore) {
    struct Case {
        const char* text;
        float value;
        size_t used;
    };
    const std::vector<Case> cases = {
        {"0", 0.0f, 1},       {"-2.5", -2.5f, 4},
        {"1.25)", 1.25f, 4},  {"3,", 3.0f, 1},
        {".5", 0.5f, 2},      {"7.", 7.0f, 2},
        {"1e3", 1000.0f, 3},  {"1E-2", 0.01f, 4},
        {"2e+1x", 20.0f, 4},  {"4e", 4.0f, 1},  // a bare exponent mark is not read
        {"4e+", 4.0f, 1},     {"5 6", 5.0f, 1},
        {"0x10", 0.0f, 1},  // no hexadecimal
        {"-0", -0.0f, 2},     {"0.1000000000000000055511151231257827", 0.1f, 36},
        {"1e-45", 1e-45f, 5},  // the smallest subnormal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = core::ParseFloatPrefix(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(Bits(got->value), Bits(c.value));
        EXPECT_EQ(got->used, c.used);
    }
}

TEST(FloatText, RefusesWhatIsNotANumber) {
    // The largest float is about 3.4e38 and the smallest subnormal about 1.4e-45, so 1e39 and
    // 1e-50 must be refused rather than come back as infinity or zero.
    for (const char* text :
         {"", "-", ".", "-.", "+1", " 1", "e5", "inf", "nan", "1e39", "-1e39", "1e-50", "abc"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(core::ParseFloatPrefix(text).has_value());
    }
}

// The web build parses levels with this in place of std::from_chars, so the two must agree
// bit for bit, including on halfway cases and long digit strings.
TEST(FloatText, AgreesWithFromCharsToTheLastBit) {
    std::mt19937 rng(20261223);
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
    // even one, 16777216.
    std::vector<std::string> texts = {"16777217",
                                      "16777219",
                                      "3.4028235e38",
                                      "1.17549435e-38",
                                      "0.30000001192092896",
                                      "2.5000000000000000000000001",
                                      "8388608.5",
                                      "8388609.5",
                                      "-0.1",
                                      "99999999999999999999"};
    std::uniform_int_distribution<int> digit(0, 9), length(1, 24), point(0, 30), exp(-50, 50);
    for (int i = 0; i < 20000; ++i) {
        std::string t = (i % 3 == 0) ? "-" : "";
        const int n = length(rng);
        // A position at or past n leaves the text without a point, and 0 puts the point first, as
        // in ".52". There is at least one digit, so a lone "." cannot arise.
        const int dot = point(rng);
        for (int k = 0; k < n; ++k) {
            if (k == dot) t += '.';
            t += static_cast<char>('0' + digit(rng));
        }
        if (i % 4 == 0) t += "e" + std::to_string(exp(rng));
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        float want = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), want);
        const auto got = core::ParseFloatPrefix(t);
        // from_chars leaves want untouched when the result is out of range, so there is no value
        // to compare, only the refusal.
        if (ec == std::errc::result_out_of_range) {
            EXPECT_FALSE(got.has_value()) << t;
            continue;
        }
        ASSERT_EQ(ec, std::errc{}) << t;
        ASSERT_TRUE(got.has_value()) << t;
        EXPECT_EQ(Bits(got->value), Bits(want)) << t;
        EXPECT_EQ(got->used, static_cast<size_t>(end - t.data())) << t;
    }
}

}  // namespace

namespace {

// Halfway between two neighbouring floats (ties to even) and just off it, written out exactly:
// the cases a parse that rounds twice, or stops reading digits early, gets wrong.
TEST(FloatText, HalfwayBetweenFloatsRoundsLikeFromChars) {
    std::mt19937 rng(20261224);
    char exact[400];
    for (int i = 0; i < 4000; ++i) {
        const float lo = [&] {
            // The remainder is at most 0x7f7ffffe, one below the largest finite float, so lo is
            // not negative and hi is still finite.
            const std::uint32_t b = rng() % 0x7f7fffffu;  // every binade, subnormals too
            float v = 0;
            std::memcpy(&v, &b, sizeof v);
            return v;
        }();
        const float hi = std::nextafter(lo, std::numeric_limits<float>::infinity());
        const double mid = (static_cast<double>(lo) + hi) / 2;  // exact in a double
        // 201 significant digits hold any midpoint of two floats exactly, so the text is the tie
        // itself and not a rounded neighbour of it.
        std::snprintf(exact, sizeof exact, "%.200e", mid);
        std::string text(exact);
        const size_t e = text.find('e');
        std::string mant = text.substr(0, e);
        while (mant.back() == '0') mant.pop_back();
        const std::string tail = text.substr(e);
        // The three texts are the exact tie, a value just above it, and the digits cut to 9 to 28
        // characters, which lies on or below it. Stripping zeros can leave "1.", and both "1.e+00"
        // and "1.0000001e+00" still read as numbers.
        for (const std::string& t :
             {mant + tail, mant + "0000001" + tail, mant.substr(0, 9 + i % 20) + tail}) {
            float want = 0;
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), want);
            const auto got = core::ParseFloatPrefix(t);
            if (ec == std::errc::result_out_of_range) {
                EXPECT_FALSE(got.has_value()) << t;
                continue;
            }
            ASSERT_TRUE(got.has_value()) << t;
            EXPECT_EQ(Bits(got->value), Bits(want)) << t;
            EXPECT_EQ(got->used, static_cast<size_t>(end - t.data())) << t;
        }
    }
}

}  // namespace
