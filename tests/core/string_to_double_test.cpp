/*
 * Compares core::StringToDouble with the C library's strtod on the same texts. The first test
 * lists forms of input, among them signs, spaces, infinities, NaNs, hexadecimal and broken
 * exponents. The second builds decimals that are hard to round: known edge values, random digits,
 * printed doubles and exact midpoints. Both collect texts and hand them to ExpectSameAsStrtod, so
 * a new case needs only its text and no expected value.
 */
#include "core/string_to_double.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint64_t Bits(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double FromBits(std::uint64_t b) {
    double v = 0;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// The C library's strtod is the reference: value to the bit (NaNs as NaNs), the end pointer,
// and ERANGE where the result overflowed or underflowed to zero.
void ExpectSameAsStrtod(const std::string& text) {
    SCOPED_TRACE(text);
    char* want_end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so it is reset before
    // each of the two calls and read right after.
    errno = 0;
    const double want = std::strtod(text.c_str(), &want_end);
    const bool want_range = errno == ERANGE;
    char* got_end = nullptr;
    errno = 0;
    const double got = core::StringToDouble(text.c_str(), &got_end);
    const bool got_range = errno == ERANGE;
    // A NaN can carry different payload bits, so only its being NaN and its sign are compared.
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got));
        EXPECT_EQ(std::signbit(got), std::signbit(want));
    } else {
        EXPECT_EQ(Bits(got), Bits(want)) << got << " against " << want;
    }
    EXPECT_EQ(got_end - text.c_str(), want_end - text.c_str());
    // The C standard leaves it to the library whether a subnormal result sets ERANGE, so the flag
    // is compared only where the result is zero or infinite.
    if (want == 0 || std::isinf(want)) {
        EXPECT_EQ(got_range, want_range);
    }
}

TEST(StringToDouble, ReadsWhatStrtodReadsAndStopsWhereItStops) {
    // The long hexadecimal rows sit on rounding edges. 0x1.00000000000008p0 is half a step above 1
    // and ties down to it, a far digit 1 tips it up, and 0x1.00000000000018p0 ties upward to the
    // even neighbour. 0x1p-1075 is half the smallest subnormal and goes to zero, while 0x1.8p-1075
    // rounds up to that subnormal.
    const char* texts[] = {
        "",
        "-",
        "+",
        ".",
        "-.",
        "e5",
        "abc",
        " ",
        "0",
        "-0",
        "+0",
        "00012",
        "1",
        "-2.5",
        "+.5",
        "7.",
        "1e3",
        "1E-2",
        "2e+1x",
        "4e",
        "4e+",
        "4e-x",
        "5 6",
        "  \t\n42",
        "1.5e3x",
        "1..2",
        "1e1e1",
        "0.000",
        "-0.0e99",
        "1e400",
        "-1e400",
        "1e-400",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "inf",
        "-INF",
        "Infinity",
        "infinit",
        "infx",
        "nan",
        "-NaN",
        "nan(abc_1)",
        "nan(",
        "nan()",
        "nan(a b)",
        "nanx",
        "0x",
        "0x.",
        "0x.p1",
        "0X1P3",
        "0x1.8p1",
        "-0x.8",
        "0xffp-4",
        "0x1p",
        "0x1p+",
        "0x1g",
        "0x1p-1074",
        "0x1p-1075",
        "0x1.8p-1075",
        "0x1p-1076",
        "0x1.fffffffffffffp1023",
        "0x1.fffffffffffff8p1023",
        "0x1p1024",
        "0x1.00000000000008p0",
        "0x1.000000000000080000001p0",
        "0x1.00000000000018p0",
        "0x123456789abcdef0123456789p-40",
        "0x0000000000000000000001p0",
        // What stored files hold: integers, fractions of a second, volumes, scores.
        "0.5",
        "0.25",
        "1.0",
        "60",
        "0.016666666666666666",
        "3.14159",
        "100.0",
        "2.5e-3",
        "1234567890123456789",
        "18446744073709551616",
        "9007199254740993",
    };
    for (const char* t : texts) ExpectSameAsStrtod(t);
}

TEST(StringToDouble, RoundsHardDecimalsLikeStrtod) {
    std::vector<std::string> texts = {
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "2.2250738585072014e-308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "9007199254740992.5",
        "9007199254740993.0000000000000000000001",
        "0.1",
        "0.2",
        "0.3",
        "123456789012345678901234567890e-10",
        "1e23",
        "8.98846567431158e307",
        "5e-324",
        "1e-320",
        "7.2057594037927933e16",
        "179769313486231580793728971405301e276",
    };
    // Zeros past 800 digits, and one 1 far past them: only the second may round up.
    const std::string half = "9007199254740993";
    // 9007199254740993 is 2^53 + 1, halfway between two doubles. With zeros alone it ties to
    // 9007199254740992; the 1 after 900 zeros lifts it to 9007199254740994, so a digit that far
    // out still counts.
    texts.push_back(half + "." + std::string(900, '0'));
    texts.push_back(half + "." + std::string(900, '0') + "1");
    // About 9e-401, far below the smallest subnormal, so it must become zero even though it has no
    // exponent part.
    texts.push_back("0." + std::string(400, '0') + half);

    std::mt19937_64 rng(20261224);
    // With up to 40 digits, these exponents reach past both ends of the double range, so overflow
    // and underflow to zero come up as well.
    std::uniform_int_distribution<int> digit(0, 9), length(1, 40), point(0, 45), exp(-360, 330);
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        const int n = length(rng), dot = point(rng);
        for (int k = 0; k < n; ++k) {
            if (k == dot) t += '.';
            t += static_cast<char>('0' + digit(rng));
        }
        t += "e" + std::to_string(exp(rng));
        texts.push_back(t);
    }
    // Doubles written back with every precision, as a program that stores them would.
    char buf[64];
    for (int i = 0; i < 5000; ++i) {
        // The mask clears the sign and the lowest exponent bit. The exponent can then never be all
        // ones, which rules out infinities and NaNs.
        const double v = FromBits(rng() & 0x7fefffffffffffffULL);
        // The precision runs from 1 to 17 significant digits; 17 are enough to bring back the same
        // double.
        std::snprintf(buf, sizeof buf, "%.*g", 1 + i % 17, v);
        texts.push_back(buf);
    }
    // Exact halfway points between neighbouring doubles (ties to even), and just off them.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        static char exact[2000];
        for (int i = 0; i < 1000; ++i) {
            // Every binade, subnormals and the last one included.
            const double lo = FromBits(rng() % 0x7fefffffffffffffULL);
            const double hi = std::nextafter(lo, std::numeric_limits<double>::infinity());
            // The midpoint of two neighbouring doubles needs one bit more than a double's 53,
            // hence the check for a long double of at least 64.
            const long double mid = (static_cast<long double>(lo) + hi) / 2;
            // 801 significant digits are enough to write any such midpoint out in full, so nothing
            // is rounded in printing.
            std::snprintf(exact, sizeof exact, "%.800Le", mid);
            std::string text(exact);
            const size_t e = text.find('e');
            std::string mant = text.substr(0, e);
            while (mant.back() == '0') mant.pop_back();
            const std::string tail = text.substr(e);
            texts.push_back(mant + tail);
            texts.push_back(mant + "000000001" + tail);
            // Cut to between 20 and 49 characters, the digits give a value on the midpoint or
            // slightly below it, the opposite side from the text before.
            texts.push_back(mant.substr(0, 20 + i % 30) + tail);
        }
    }
    for (const std::string& t : texts) ExpectSameAsStrtod(t);
}

}  // namespace
