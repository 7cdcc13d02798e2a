#include "core/nearest_binary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/ascii.h"

namespace core {

namespace {

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// Past this the exponent only says "too large" or "too small"; capping it keeps the sums in range.
constexpr long long kExponentCap = 100000000;
// A halfway case between two doubles needs at most 767 significant digits; beyond this many, the
// rest only matters as "more than nothing", which one extra 1 keeps.
constexpr size_t kMaxDigits = 800;

// Exponent digits after 'e' or 'p' (with an optional sign); `end` unchanged when there are none.
long long ScanExponent(std::string_view text, size_t& end) {
    size_t at = end + 1;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || !IsDigit(text[at])) return 0;
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        if (value < kExponentCap) value = value * 10 + (text[at] - '0');
    end = at;
    return negative ? -value : value;
}

struct Format {
    int bits;     // of the significand, with the hidden one
    int min_exp;  // of the last bit of the smallest subnormal
    int max_exp;  // 2^max_exp is the first power past the largest finite value
};
constexpr Format kDouble{53, -1074, 1024};
constexpr Format kFloat{24, -149, 128};

int BitLength(uint64_t v) {
    int n = 0;
    for (; v; v >>= 1) ++n;
    return n;
}

// (q + f) * 2^e2 with 0 <= f < 1 and `sticky` telling f > 0, rounded to the format.
Rounded<double> RoundBinary(uint64_t q, bool sticky, long long e2, const Format& f) {
    if (q == 0) return {0.0, sticky};
    const long long length = BitLength(q);
    long long drop = std::max(length - f.bits, f.min_exp - e2);
    uint64_t mant = 0;
    bool inexact = sticky;
    if (drop <= 0) {
        mant = q << -drop;  // exact: nothing below q's last bit is lost (sticky is then false)
    } else if (drop > length) {
        mant = 0;  // below half of the smallest step
        inexact = true;
    } else {
        mant = drop >= 64 ? 0 : q >> drop;
        const bool half = (q >> (drop - 1)) & 1;
        const bool rest = sticky || (drop > 1 && (q & ((uint64_t{1} << (drop - 1)) - 1)) != 0);
        inexact = half || rest;
        if (half && (rest || (mant & 1))) ++mant;
        if (mant >> f.bits) {
            mant >>= 1;
            ++drop;
        }
    }
    const long long lsb = e2 + drop;
    if (mant == 0) return {0.0, true};
    if (BitLength(mant) + lsb > f.max_exp) return {std::numeric_limits<double>::infinity(), true};
    return {std::ldexp(static_cast<double>(mant), static_cast<int>(lsb)), inexact};
}

// Little-endian 32-bit words; only what the exact division below needs.
using Big = std::vector<uint32_t>;

void MulAdd(Big& a, uint32_t mul, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& w : a) {
        const uint64_t v = uint64_t{w} * mul + carry;
        w = static_cast<uint32_t>(v);
        carry = v >> 32;
    }
    if (carry) a.push_back(static_cast<uint32_t>(carry));
}

void MulPow10(Big& a, long long n) {
    for (; n >= 9; n -= 9) MulAdd(a, 1000000000u, 0);
    static constexpr uint32_t kSmall[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
    if (n > 0) MulAdd(a, kSmall[n], 0);
}

long long BitLength(const Big& a) {
    return a.empty() ? 0 : static_cast<long long>(a.size() - 1) * 32 + BitLength(a.back());
}

Big ShiftLeft(const Big& a, long long bits) {
    const size_t words = static_cast<size_t>(bits / 32);
    const int rest = static_cast<int>(bits % 32);
    Big out(words, 0);
    uint32_t carry = 0;
    for (uint32_t w : a) {
        out.push_back((w << rest) | carry);
        carry = rest ? w >> (32 - rest) : 0;
    }
    if (carry) out.push_back(carry);
    return out;
}

void HalveInPlace(Big& a) {
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = (a[i] >> 1) | (i + 1 < a.size() ? a[i + 1] << 31 : 0);
    if (!a.empty() && a.back() == 0) a.pop_back();
}

int Compare(const Big& a, const Big& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

void Subtract(Big& a, const Big& b) {  // a >= b
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t v = int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
        borrow = v < 0;
        a[i] = static_cast<uint32_t>(v + (borrow << 32));
    }
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// digits * 10^exponent by exact division: a quotient two bits longer than the format and
// whether anything is left over.
Rounded<double> RoundExactly(const std::string& digits, long long exponent, const Format& f) {
    Big num, den{1};
    for (char c : digits) MulAdd(num, 10, static_cast<uint32_t>(c - '0'));
    if (exponent >= 0)
        MulPow10(num, exponent);
    else
        MulPow10(den, -exponent);
    const long long wanted = f.bits + 2;
    const long long shift = wanted - (BitLength(num) - BitLength(den));
    if (shift > 0) num = ShiftLeft(num, shift);
    if (shift < 0) den = ShiftLeft(den, -shift);
    uint64_t q = 0;
    Big part = ShiftLeft(den, wanted);
    for (long long bit = wanted; bit >= 0; --bit) {
        if (Compare(num, part) >= 0) {
            Subtract(num, part);
            q |= uint64_t{1} << bit;
        }
        HalveInPlace(part);
    }
    return RoundBinary(q, !num.empty(), -shift, f);
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

uint64_t SmallValue(const std::string& digits) {
    uint64_t v = 0;
    for (char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
    return v;
}

// Ten to `exponent` decimal places of digits: beyond these the value is past the largest
// finite one, or below half the smallest step.
Rounded<double> Nearest(const Decimal& n, const Format& f, int above, int below) {
    if (n.digits.empty()) return {0.0, false};
    const long long magnitude = static_cast<long long>(n.digits.size()) + n.exponent;
    if (magnitude > above) return {std::numeric_limits<double>::infinity(), true};
    if (magnitude < below) return {0.0, true};
    return RoundExactly(n.digits, n.exponent, f);
}

}  // namespace

std::optional<ScannedDecimal> ScanDecimal(std::string_view text) {
    ScannedDecimal out;
    std::string& digits = out.number.digits;
    long long exponent = 0;
    bool any = false, dropped = false;
    size_t at = 0;
    auto take = [&](char c, bool after_point) {
        any = true;
        if (digits.empty() && c == '0') {
            if (after_point) --exponent;  // a leading zero only moves the point
            return;
        }
        if (digits.size() < kMaxDigits) {
            digits += c;
            if (after_point) --exponent;
        } else {
            dropped = dropped || c != '0';
            if (!after_point && exponent < kExponentCap) ++exponent;
        }
    };
    for (; at < text.size() && IsDigit(text[at]); ++at) take(text[at], false);
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && IsDigit(text[at]); ++at) take(text[at], true);
    if (!any) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
        exponent += ScanExponent(text, at);
    if (dropped) {
        digits += '1';
        --exponent;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    out.number.exponent = exponent;
    out.used = at;
    return out;
}

Rounded<double> NearestDouble(const Decimal& n) {
    const auto digits = static_cast<long long>(n.digits.size());
    // Both operands exact, so one correctly rounded operation gives the nearest double.
    if (digits <= 15 && n.exponent >= -22 && n.exponent <= 22 + (15 - digits)) {
        double v = static_cast<double>(SmallValue(n.digits));
        if (n.exponent > 22) {
            v *= kPow10[n.exponent - 22];  // still an integer below 10^15: exact
            return {v * kPow10[22], false};
        }
        return {n.exponent >= 0 ? v * kPow10[n.exponent] : v / kPow10[-n.exponent], false};
    }
    return Nearest(n, kDouble, 310, -324);
}

Rounded<float> NearestFloat(const Decimal& n) {
    if (n.digits.size() <= 7 && n.exponent >= -10 && n.exponent <= 10) {
        const float v = static_cast<float>(SmallValue(n.digits));
        return {n.exponent >= 0 ? v * kPow10f[n.exponent] : v / kPow10f[-n.exponent], false};
    }
    const Rounded<double> r = Nearest(n, kFloat, 40, -46);
    return {static_cast<float>(r.value), r.inexact};  // already a float value: exact
}

std::optional<ScannedHex> ScanHexadecimal(std::string_view text) {
    uint64_t q = 0;
    long long e2 = 0;
    bool any = false, sticky = false;
    size_t at = 0;
    auto take = [&](int v, bool after_point) {
        any = true;
        if (q >> 60) {
            sticky = sticky || v != 0;
            if (!after_point) e2 += 4;
            return;
        }
        q = (q << 4) | static_cast<uint64_t>(v);
        if (after_point) e2 -= 4;
    };
    for (; at < text.size() && HexValue(text[at]) >= 0; ++at) take(HexValue(text[at]), false);
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && HexValue(text[at]) >= 0; ++at)
            take(HexValue(text[at]), true);
    if (!any) return std::nullopt;
    if (at < text.size() && (text[at] == 'p' || text[at] == 'P')) e2 += ScanExponent(text, at);
    return ScannedHex{RoundBinary(q, sticky, e2, kDouble), at};
}

}  // namespace core
