#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A decimal number without its sign: `digits` (no leading or trailing zeros; empty for zero)
// times ten to `exponent`.
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

struct ScannedDecimal {
    Decimal number;
    size_t used = 0;  // characters read
};

// Digits with an optional '.', at least one digit, then an optional exponent ('e' or 'E', an
// optional sign, digits; a bare 'e' is not read). No sign, no spaces.
std::optional<ScannedDecimal> ScanDecimal(std::string_view text);

template <typename T>
struct Rounded {
    T value = 0;
    bool inexact = false;
};

// The nearest value, ties to even, infinity past the largest; what a correct strtod gives.
Rounded<double> NearestDouble(const Decimal& number);
Rounded<float> NearestFloat(const Decimal& number);

struct ScannedHex {
    Rounded<double> value;
    size_t used = 0;
};

// What follows "0x": hex digits with an optional '.', at least one, then an optional binary
// exponent ('p' or 'P', an optional sign, decimal digits), rounded to the nearest double.
std::optional<ScannedHex> ScanHexadecimal(std::string_view text);

}  // namespace core
